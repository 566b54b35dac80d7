#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace num {

// One value of a printed reduction chain.
struct ValeurChaine {
    int64_t valeur = 0;
    bool gras = false;
    bool souligne = false;
    bool operator==(const ValeurChaine&) const = default;
};

// The reduction chain a page prints for a value: the raw value, then each digit sum up to the first value at
// or below the limit. Every value is preceded by the separator; the last one (the only one at or below the
// limit) also by one empty cell. 11 and 22 are bold and underlined, the last value bold.
struct Chaine {
    std::string separateur = " = ";
    std::vector<ValeurChaine> valeurs;
    bool operator==(const Chaine&) const = default;
};

// sansSouligne: the anniversary cycles never underline their master numbers. The union page uses " =".
Chaine ChaineReduction(int64_t valeur, int32_t limite, bool sansSouligne = false,
                       const std::string& separateur = " = ");

} // namespace num
