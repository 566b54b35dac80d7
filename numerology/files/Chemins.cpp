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
    return !chemin.empty() && ::stat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DossierExiste(const std::string& chemin) {
    struct stat st {};
    return !chemin.empty() && ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string TexteErreurSysteme(int numero) {
    return std::system_category().message(numero);
}

namespace {

int syncFichier(const std::string& chemin) {
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Temporary files of chemin left by a save that was killed before its rename: ".name.XXXXXX", as
// mkostemp makes them, untouched for a minute (a save under way takes milliseconds).
void balaieTemporaires(const std::string& dossier, const std::string& nom) {
    const std::string prefixe = "." + nom + ".";
    DIR* d = ::opendir(dossier.empty() ? "." : dossier.c_str());
    if (!d) return;
    const time_t limite = ::time(nullptr) - 60;
    while (const dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() != prefixe.size() + 6 || n.compare(0, prefixe.size(), prefixe) != 0) continue;
        struct stat st {};
        const std::string chemin = dossier + n;
        if (::lstat(chemin.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < limite)
            ::unlink(chemin.c_str());
    }
    ::closedir(d);
}

// The mode a new file would get from the user's umask.
mode_t modeNouveauFichier() {
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return 0666 & ~masque;
}

} // namespace

bool RemplaceFichier(const std::string& chemin, const std::function<bool(const std::string&)>& ecrire,
                     std::string& erreur) {
    erreur.clear();
    const size_t p = chemin.rfind('/');
    const std::string dossier = p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
    const std::string nom = p == std::string::npos ? chemin : chemin.substr(p + 1);
    std::string temporaire = dossier + "." + nom + ".XXXXXX";
    const int fd = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (fd < 0) {
        erreur = TexteErreurSysteme(errno);
        return false;
    }
    struct stat st {};
    const mode_t mode = ::stat(chemin.c_str(), &st) == 0 ? (st.st_mode & 07777) : modeNouveauFichier();
    ::fchmod(fd, mode);
    ::close(fd);

    errno = 0;
    if (!ecrire(temporaire)) {
        erreur = TexteErreurSysteme(errno ? errno : EIO);
        ::unlink(temporaire.c_str());
        return false;
    }
    int rc = syncFichier(temporaire);
    if (rc == 0 && ::rename(temporaire.c_str(), chemin.c_str()) != 0) rc = errno;
    if (rc != 0) {
        erreur = TexteErreurSysteme(rc);
        ::unlink(temporaire.c_str());
        return false;
    }
    if (!dossier.empty()) syncFichier(dossier); // the rename itself reaches the disk
    balaieTemporaires(dossier, nom);
    return true;
}

bool RemplaceFichier(const std::string& chemin, const std::string& contenu, std::string& erreur) {
    return RemplaceFichier(
        chemin,
        [&contenu](const std::string& temporaire) {
            std::FILE* f = std::fopen(temporaire.c_str(), "wb");
            if (!f) return false;
            const bool ok = std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size();
            return std::fclose(f) == 0 && ok;
        },
        erreur);
}

} // namespace num
