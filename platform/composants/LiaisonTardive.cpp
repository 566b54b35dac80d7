/*
 * Resolves one name to its id through idsDesNoms, returning its failure at once, then passes the
 * argument array and count to invoquer.
 */
#include "LiaisonTardive.h"

namespace comp {

HRes appelerParNom(Repartiteur& objet, std::string_view nom, std::uint16_t genre,
                   std::initializer_list<Variant> arguments, Variant* resultat) {
    std::int32_t id = -1;
    if (const HRes h = objet.idsDesNoms(&nom, 1, &id); echoue(h)) return h;
    return objet.invoquer(id, genre, arguments.begin(), static_cast<std::uint32_t>(arguments.size()),
                          resultat);
}

} // namespace comp
