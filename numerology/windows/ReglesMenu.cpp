/*
 * Applies the main window's menu rules to a chart: reference month and year steps, the calculation
 * kind, and whether a name is present. Month steps wrap across the year boundary and carry into
 * the year through pas.
 */
#include "ReglesMenu.h"

#include <cstdint>
#include <limits>

namespace num {
namespace {

// Years step within int16 so that no repetition of the command ever wraps round.
int16_t pas(int16_t annee, int delta) {
    // Summed in int, so 32767 + 1 gives 32768, which is caught before narrowing; the year stays at
    // 32767.
    const int v = annee + delta;
    if (v > std::numeric_limits<int16_t>::max() || v < std::numeric_limits<int16_t>::min()) return annee;
    return static_cast<int16_t>(v);
}

bool nonVide(const std::string& nom) {
    // A leading NUL makes the name empty even when characters follow it.
    if (nom.empty() || nom[0] == '\0') return false;
    return nom.find_first_not_of(" \t") != std::string::npos;
}

} // namespace

void ReglesMenu::moisSuivant(FicheTheme& theme) {
    if (theme.MoisRef >= 12) {
        theme.MoisRef = 1;
        theme.AnneeRef = pas(theme.AnneeRef, 1);
    } else {
        // A negative month restarts at 1; month 0 also becomes 1, through the ordinary step.
        theme.MoisRef = static_cast<int16_t>(theme.MoisRef < 0 ? 1 : theme.MoisRef + 1);
    }
}

void ReglesMenu::moisPrecedent(FicheTheme& theme) {
    if (theme.MoisRef <= 1) {
        theme.MoisRef = 12;
        theme.AnneeRef = pas(theme.AnneeRef, -1);
    } else {
        // A month above 12 drops to 12 and leaves the year alone. A month of 0 or less took the
        // branch above and wrapped to December of the year before.
        theme.MoisRef = static_cast<int16_t>(theme.MoisRef > 12 ? 12 : theme.MoisRef - 1);
    }
}

void ReglesMenu::anneeSuivante(FicheTheme& theme) {
    theme.AnneeRef = pas(theme.AnneeRef, 1);
}

void ReglesMenu::anneePrecedente(FicheTheme& theme) {
    theme.AnneeRef = pas(theme.AnneeRef, -1);
}

ReglesMenu::Coches ReglesMenu::CocheTypeCalcul(int16_t genre, FicheTheme& theme) {
    switch (genre) {
    case GenrePersonne:
        theme.Genre = GenrePersonne;
        return {false, true};
    case GenreSimplifie:
        theme.Genre = GenreSimplifie;
        return {true, false};
    default:
        // Any other kind, a company included, keeps theme.Genre and clears both marks.
        return {false, false};
    }
}

bool ReglesMenu::aUnNom(const FicheTheme& theme) {
    if (nonVide(theme.Noms[0])) return true;
    // For a company only the first name counts.
    return theme.Genre != GenreSociete && nonVide(theme.Noms[1]);
}

} // namespace num
