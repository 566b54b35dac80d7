#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace num {

// Letters of a name. Texts are cp1252 bytes, as the chart holds them.

// Trimmed, in capitals, accents removed, the ligatures Æ and Œ written as their two letters (A E, O E):
// only the bytes 'A'..'Z' count in every later loop.
std::string NormaliseNom(std::string_view texte);

// The two capitals a ligature stands for ("AE" for Æ or æ, "OE" for Œ or œ); nullptr for any other byte.
const char* Ligature(char c);

// Trims the blanks at both ends (the padding of the chart's names).
std::string_view Rogne(std::string_view texte);

inline bool EstLettre(char c) {
    return c >= 'A' && c <= 'Z';
}

// Digit 1..9 of a capital letter; with rangSeul non-zero its rank 1..26. 0 for anything but 'A'..'Z'.
inline int32_t ValeurLettre(char lettre, int16_t rangSeul = 0) {
    if (!EstLettre(lettre)) return 0;
    const int32_t k = lettre - 'A';
    return rangSeul ? k + 1 : k % 9 + 1;
}

// A, E, I, O, U and Y.
bool EstVoyelle(char lettre);

// Plan 1..4 (mental, physical, emotional, intuitive) and kind 1..3 (creative, hesitant, determined).
int PlanLettre(char lettre);
int TypeLettre(char lettre);

// Sum of the digits (or with rangSeul, of the ranks) of the letters 'A'..'Z' of a text already normalised.
int32_t SommeLettres(std::string_view texte, int16_t rangSeul = 0);

// The letters 'A'..'Z' of a name after normalisation, in order.
std::string LettresDuNom(std::string_view nom);

} // namespace num
