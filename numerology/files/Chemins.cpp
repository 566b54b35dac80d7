/*
 * Path helpers for the file code: splitting a path into folder and file name, choosing which
 * EtatAppli chart slot receives it, and existence tests through stat, which follows symbolic
 * links.
 */
#include "files/Chemins.h"

#include "files/EtatAppli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace num {

std::string AvecBarre(std::string chemin) {
    if (!chemin.empty() && chemin.back() != '/') chemin += '/';
    return chemin;
}

bool SecondEmplacement(const EtatAppli& etat) {
    return etat.EtudeCourante == 5;
}

void SepareChemin(EtatAppli& etat, const std::string& chemin) {
    // With no "/" the whole text is the file name and the folder is empty; "a/b.num" gives "a/"
    // and "b.num".
    const size_t p = chemin.rfind('/');
    std::string dossier = p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
    std::string fichier = p == std::string::npos ? chemin : chemin.substr(p + 1);
    if (SecondEmplacement(etat)) {
        etat.DossierTheme2 = std::move(dossier);
        etat.FichierTheme2 = std::move(fichier);
    } else {
        etat.DossierTheme = std::move(dossier);
        etat.FichierTheme = std::move(fichier);
    }
}

bool FichierExiste(const std::string& chemin) {
    struct stat st {};
    // An empty path is refused before stat is called.
    return !chemin.empty() && ::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DossierExiste(const std::string& chemin) {
    struct stat st {};
    return !chemin.empty() && ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace num
