#pragma once

#include "calc/FicheTheme.h"

#include <cstdint>
#include <optional>
#include <string>

namespace num {

// Values outside 32 bits only come from corrupt charts; they saturate rather than wrap.
inline int32_t Sature(int64_t n) {
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(n);
}

// Sum of the decimal digits (of the absolute value: a negative input only comes from a corrupt chart).
// Inline: every page reduces thousands of values.
inline int32_t SommeChiffres(int64_t n) {
    if (n >= 0 && n < 100) return static_cast<int32_t>(n / 10 + n % 10);
    uint64_t u = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    int32_t s = 0;
    while (u > 0) {
        s += static_cast<int32_t>(u % 10);
        u /= 10;
    }
    return s;
}

// n replaced by its digit sum while it is above the limit. A single digit is never reduced further, so a
// limit below 9 cannot loop; negative values stay as they are.
inline int32_t Reduit(int64_t n, int32_t limite) {
    while (n > limite && n > 9)
        n = SommeChiffres(n);
    return Sature(n);
}

// Down to one digit, keeping the master numbers 11 and 22.
inline int32_t ReduitMaitre(int64_t n) {
    while (n > 9 && n != 11 && n != 22)
        n = SommeChiffres(n);
    return Sature(n);
}

// (n without its last two digits) + Reduit(last two digits, 9): 2035 gives 28.
int32_t FormeAnnee(int64_t n);

// Roman numeral of 0..12 ("" for 0 and for anything outside).
std::string Romain(int32_t n);

// Day key 1..13 of a birthday; 0 outside the table.
int16_t CleDuJour(int32_t jour, int32_t mois);

int32_t CycleAnniversaire(int32_t anneeNaiss, int32_t annee);

// Ends of the life cycles and of the first three Réalisations, in years of age.
struct AgesCycles {
    int32_t c1 = 0, c2 = 0, r1 = 0, r2 = 0, r3 = 0;
    bool operator==(const AgesCycles&) const = default;
};
// Known for a life path of 1..9, 11 and 22 only.
std::optional<AgesCycles> AgesDesCycles(int32_t cv);

// The life path of a chart, from its own birth date. brut is the value whose chain the natal page prints;
// second the other reckoning reduced to two digits. The run-together date only exceeds 32 bits for a
// corrupt chart, hence 64 bits for brut.
struct CheminVie {
    int32_t cv = 0;
    int64_t brut = 0;
    int32_t second = 0;
    bool operator==(const CheminVie&) const = default;
};
CheminVie CheminDeVie(const FicheTheme& fiche);

// "CV" + cv, with "/2" after 11 and "/4" after 22 (without the "CV").
std::string TexteCheminDeVie(int32_t cv);

} // namespace num
