#include "cli/Commandes.h"
#include "files/ControleTheme.h"

#include <cstdio>
#include <string>

namespace num {

bool LitThemeValide(const std::string& chemin, FicheTheme& fiche) {
    LectureTheme l = LitThemeControle(chemin);
    switch (l.etat) {
    case EtatLecture::Lu:
        fiche = l.fiche;
        return true;
    case EtatLecture::Absent:
    case EtatLecture::PasRegulier:
        std::fprintf(stderr, "Fichier introuvable : %s\n", chemin.c_str());
        return false;
    case EtatLecture::Illisible:
        std::fprintf(stderr, "Fichier illisible : %s\n", chemin.c_str());
        return false;
    case EtatLecture::Taille:
    case EtatLecture::Refuse:
        break;
    }
    std::fprintf(stderr, "%s n'est pas un thème numérologique valide : %s\n", chemin.c_str(),
                 l.raison.c_str());
    return false;
}

} // namespace num
