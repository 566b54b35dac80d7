/*
 * Names the number identifiers of a drawn page and uses those names twice: for the tip under the
 * mouse and for a text description of the page. deplacement measures the mouse's distance to each
 * identifier's registered position in Reperes, falls back to Reperes' zones, and keeps the result
 * in m_bulle until the mouse has moved far enough or oublie marks it stale. descriptionPage walks
 * the same identifiers in order and lists the ones that have a position.
 */
#include "InfoBulles.h"

#include <cmath>

namespace num {

// Some identifiers share a name (3 and 19, 4 and 20, 5 and 21, 6 and 23, 16 and 22). An unknown id
// returns an empty string, which both callers read as having no name.
std::string InfoBulles::nomIdentifiant(int id) {
    switch (id) {
    case 1:
        return "Nombre Héréditaire";
    case 2:
        return "Nombre Actif";
    case 3:
    case 19:
        return "Nombre d'Expression";
    case 4:
    case 20:
        return "Nombre Intime";
    case 5:
    case 21:
        return "Nombre de Réalisation";
    case 6:
    case 23:
        return "Chemin de Vie";
    case 7:
        return "Mois Personnel";
    case 8:
        return "Essence Mensuelle";
    case 9:
        return "Voyelle prénom";
    case 10:
        return "Voyelle nom";
    case 11:
        return "Défi des Voyelles";
    case 12:
        return "Défi des Consonnes";
    case 13:
        return "Défi de l'expression";
    case 14:
        return "Les Initiales";
    case 15:
        return "Nombre Cosmique";
    case 16:
    case 22:
        return "Année Personnelle";
    case 17:
        return "Essence de l'année";
    case 18:
        return "Arcane de l'année";
    case 24:
        return "Essence totale de la société";
    case 25:
        return "Cycle Anniversaire précédent";
    case 26:
        return "Cycle Anniversaire suivant";
    case 27:
        return "Maison Astrologique précédant l'anniversaire";
    case 28:
        return "Maison Astrologique suivant l'anniversaire";
    case 29:
        return "1er Cycle annuel";
    case 30:
        return "2me Cycle annuel";
    case 31:
        return "3me Cycle annuel";
    case 32:
        return "Défi 1er semestre";
    case 33:
        return "Défi 2me semestre";
    case 34:
        return "Défi majeur de l'année";
    case 35:
        return "Date anniversaire";
    case 36:
        return "Cycletons (1-9) = Nb Cycle Anniversaire/Nb Sous-Cycle";
    case 37:
        return "Sous-Cycles = Nb Cycle Anniversaire/Nb Sous-Cycle";
    default:
        return {};
    }
}

bool InfoBulles::deplacement(float x, float y, const Reperes& reperes) {
    // Each axis is tested on its own, not by distance. From (100, 100), a move to (108, 95) keeps
    // the tip, and a move to (111, 100) searches again.
    if (!m_perime && !(std::fabs(DernierX - x) > Seuil || std::fabs(DernierY - y) > Seuil)) return false;
    m_perime = false;
    m_bulle.clear();
    // Starts at 1 because slot 0 has no name. The first identifier in range wins, not the nearest
    // one.
    for (int i = 1; i < Reperes::Taille; ++i) {
        const auto k = static_cast<size_t>(i);
        // A zero on either axis counts as unregistered here.
        if (reperes.RepereX[k] == 0 || reperes.RepereY[k] == 0) continue;
        // Each difference to the nearest whole twip first, as the positions are whole twips.
        const double dx = std::nearbyint(static_cast<double>(x) - reperes.RepereX[k]);
        const double dy = std::nearbyint(static_cast<double>(y) - reperes.RepereY[k]);
        // Example: dx 120 and dy 150 give about 192, which is inside Portee.
        if (std::sqrt(dx * dx + dy * dy) < Portee) {
            m_bulle = nomIdentifiant(i);
            break;
        }
    }
    // No identifier was close enough, so the name of the zone holding the point is used.
    if (m_bulle.empty()) m_bulle = reperes.nomEn(x, y);
    // The position is stored only after a search, so small moves add up from the last search until
    // one passes Seuil.
    DernierX = x;
    DernierY = y;
    return true;
}

std::string InfoBulles::descriptionPage(const Reperes& reperes) {
    std::string d;
    for (int id = 1; id < Reperes::Taille; ++id) {
        const size_t i = size_t(id);
        const std::string nom = nomIdentifiant(id);
        // A slot is left out when it has no name or when both of its coordinates are zero.
        if (nom.empty() || (reperes.RepereX[i] == 0 && reperes.RepereY[i] == 0)) continue;
        // The line break goes only between entries, so the text has no trailing newline.
        if (!d.empty()) d += '\n';
        d += nom;
        // A slot with no value gives its name alone.
        if (!reperes.Valeurs[i].empty()) d += "\u00a0: " + reperes.Valeurs[i];
    }
    return d;
}

} // namespace num
