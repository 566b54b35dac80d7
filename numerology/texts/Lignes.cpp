#include "texts/Lignes.h"

#include <cstring>

namespace num {

std::vector<LigneTexte> DecoupeLignes(std::string_view texte) {
    std::vector<LigneTexte> lignes;
    const char* const base = texte.data();
    const std::size_t taille = texte.size();
    std::size_t pos = 0;
    while (pos < taille) {
        // memchr for LF is much faster than a byte loop; a lone CR is rare, so look for it after.
        const void* lf = std::memchr(base + pos, '\n', taille - pos);
        std::size_t fin = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : taille;
        const void* cr = std::memchr(base + pos, '\r', fin - pos);
        if (cr) {
            const auto posCr = static_cast<std::size_t>(static_cast<const char*>(cr) - base);
            if (posCr + 1 == fin && lf) {
                lignes.push_back({pos, posCr - pos});
                pos = fin + 1;
                continue;
            }
            lignes.push_back({pos, posCr - pos});
            pos = posCr + 1;
            continue;
        }
        lignes.push_back({pos, fin - pos});
        pos = lf ? fin + 1 : taille;
    }
    return lignes;
}

} // namespace num
