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

    // Entry n, "" outside 1..121.
    const TexteCourt& operator()(int32_t n) const {
        return (n >= 1 && n <= Derniere) ? Entree[static_cast<std::size_t>(n)] : Entree[0];
    }
};

// genre: the kind to reckon with (the interpretation takes every chart as a simplified entry here).
Transits CalculeTransits(const FicheTheme& fiche, int16_t genre);
inline Transits CalculeTransits(const FicheTheme& fiche) {
    return CalculeTransits(fiche, fiche.Genre);
}

} // namespace num
