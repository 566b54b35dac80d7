#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace num {

// One line of a text held in memory: where it starts and its length without the line end.
struct LigneTexte {
    std::size_t debut = 0;
    std::size_t longueur = 0;
};

// Cuts a text into lines at CR LF, LF or a lone CR, as a line-by-line reader would. A final line
// end does not open an empty last line.
std::vector<LigneTexte> DecoupeLignes(std::string_view texte);

} // namespace num
