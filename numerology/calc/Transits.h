#pragma once

#include "calc/FicheTheme.h"
#include "calc/TexteCourt.h"

#include <array>
#include <cstdint>
#include <string>

namespace num {

// The letters active in each year of life (entry 1 is the first year), up to entry 121. A name counts only
// through its letters 'A'..'Z': a name without any is left out, and a chart without any letter has empty
// texts.
struct Transits {
    static constexpr int Derniere = 121;
    std::array<TexteCourt, Derniere + 1> Entree{}; // [1..121]; [0] unused
    // The letter of the first given name and the letter of the surname in each year ('\0' when that name
    // has no letter). A simplified entry walks through both names in turn: each year's letter stands
    // under the name it comes from.
    std::array<char, Derniere + 1> Prenom{}, Nom{};
    // The letter of the second given name, for a person whose chart has one with letters.
    std::array<char, Derniere + 1> Prenom2{};

    // Entry n, "" outside 1..121.
    const TexteCourt& operator()(int32_t n) const {
        return (n >= 1 && n <= Derniere) ? Entree[static_cast<std::size_t>(n)] : Entree[0];
    }
    char lettrePrenom(int32_t n) const { return (n >= 1 && n <= Derniere) ? Prenom[std::size_t(n)] : '\0'; }
    char lettreNom(int32_t n) const { return (n >= 1 && n <= Derniere) ? Nom[std::size_t(n)] : '\0'; }
    char lettrePrenom2(int32_t n) const { return (n >= 1 && n <= Derniere) ? Prenom2[std::size_t(n)] : '\0'; }
};

// genre: the kind to reckon with (the interpretation takes every chart as a simplified entry here).
Transits CalculeTransits(const FicheTheme& fiche, int16_t genre);
inline Transits CalculeTransits(const FicheTheme& fiche) {
    return CalculeTransits(fiche, fiche.Genre);
}

} // namespace num
