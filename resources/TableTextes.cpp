/*
 * Finds a text by id through a binary search of the generated table, which must stay sorted by
 * ascending id.
 */
#include "TableTextes.h"

#include <algorithm>

namespace mirres {

bool texteDe(std::int32_t id, std::u16string_view& texte) {
    const EntreeTexte* fin = TableTextes + NombreTextes;
    const EntreeTexte* e =
        std::lower_bound(TableTextes, fin, id, [](const EntreeTexte& a, std::int32_t b) { return a.id < b; });
    // An absent id leaves texte unchanged.
    if (e == fin || e->id != id) return false;
    texte = std::u16string_view(e->texte, e->longueur);
    return true;
}

} // namespace mirres
