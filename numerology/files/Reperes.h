#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace num {

// Where the numbers of the page on screen stand: centre in twips by number identifier, 0 = none.
// Entry 0 collects the numbers drawn without an identifier; the tool tips never read it.
struct Reperes {
    static constexpr int Taille = 41; // identifiers 0..40

    std::array<int32_t, Taille> RepereX{};
    std::array<int32_t, Taille> RepereY{};

    void efface() {
        RepereX.fill(0);
        RepereY.fill(0);
    }
    // Identifiers outside 0..40 are ignored.
    void note(int id, double x, double y) {
        if (id < 0 || id >= Taille) return;
        RepereX[static_cast<std::size_t>(id)] = static_cast<int32_t>(std::lround(x));
        RepereY[static_cast<std::size_t>(id)] = static_cast<int32_t>(std::lround(y));
    }
};

} // namespace num
