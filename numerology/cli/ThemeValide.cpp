/*
 * Reads a chart through LitThemeControle and turns each failure state into one French message on
 * the error output. The caller's record is only filled from a chart that was fully read.
 */
#include "cli/Commandes.h"
#include "files/Chemins.h"
#include "files/ControleTheme.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace num {

namespace {

// What stands at the name instead of a chart file: the reader never opens it.
std::string pasUnFichier(const std::string& chemin) {
    // stat is only used to tell a folder apart from other entries that are not regular files. If
    // stat fails, the general wording is used.
    struct stat st {};
    return ::stat(chemin.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "c'est un dossier"
                                                                   : "ce n'est pas un fichier ordinaire";
}

} // namespace

bool LitThemeValide(const std::string& chemin, FicheTheme& fiche) {
    // errno is cleared before the read and saved just after it. The Illisible message therefore
    // shows the read's own error, not one left from earlier or changed by fprintf, and EIO when
    // the read recorded none.
    errno = 0;
    LectureTheme l = LitThemeControle(chemin);
    const int erreur = errno;
    switch (l.etat) {
    case EtatLecture::Lu:
        fiche = l.fiche;
        return true;
    case EtatLecture::Absent:
        std::fprintf(stderr, "Fichier introuvable : %s\n", chemin.c_str());
        return false;
    case EtatLecture::PasRegulier:
        std::fprintf(stderr, "Fichier illisible : %s (%s)\n", chemin.c_str(), pasUnFichier(chemin).c_str());
        return false;
    case EtatLecture::Illisible:
        std::fprintf(stderr, "Fichier illisible : %s (%s)\n", chemin.c_str(),
                     TexteErreurSysteme(erreur ? erreur : EIO).c_str());
        return false;
    // Both states fall through to the message below, which shows the reader's own reason.
    case EtatLecture::Taille:
    case EtatLecture::Refuse:
        break;
    }
    std::fprintf(stderr, "%s n'est pas un thème numérologique valide : %s\n", chemin.c_str(),
                 l.raison.c_str());
    return false;
}

} // namespace num
