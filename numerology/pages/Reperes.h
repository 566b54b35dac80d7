#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace num {

// Where each number of the page on screen stands (RepereX/RepereY): its centre in twips by number
// identifier, 0 = none. Entry 0 takes the numbers drawn without an identifier; the tool tips read 1..40.
class Reperes {
public:
    static constexpr int Taille = 41;

    std::array<int32_t, Taille> RepereX{};
    std::array<int32_t, Taille> RepereY{};
    // The value drawn there, as the page shows it ("" for a label without its own value).
    std::array<std::string, Taille> Valeurs{};

    void efface() {
        RepereX.fill(0);
        RepereY.fill(0);
        Valeurs.fill({});
    }
    // Identifiers outside 0..40 are not kept.
    void note(int id, double x, double y, const std::string& valeur = {});
};

} // namespace num
