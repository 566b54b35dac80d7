#pragma once

#include "calc/FicheTheme.h"

#include <cstdint>
#include <optional>
#include <string>

namespace num {

// Sum of the decimal digits (of the absolute value: a negative input only comes from a corrupt chart).
int32_t SommeChiffres(int64_t n);

// n replaced by its digit sum while it is above the limit. A single digit is never reduced further, so a
// limit below 9 cannot loop; negative values stay as they are.
int32_t Reduit(int64_t n, int32_t limite);

// Down to one digit, keeping the master numbers 11 and 22.
int32_t ReduitMaitre(int64_t n);

// (n without its last two digits) + Reduit(last two digits, 9): 2035 gives 28.
int32_t FormeAnnee(int32_t n);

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
