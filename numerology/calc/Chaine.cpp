/*
 * Builds the reduction chain: the raw value, then repeated digit sums until one is at or below the
 * limit or a single digit. 11 and 22 stay bold, and the final value is forced bold.
 */
#include "calc/Chaine.h"

#include "calc/Reductions.h"

namespace num {

Chaine ChaineReduction(int64_t valeur, int32_t limite, bool sansSouligne, const std::string& separateur) {
    Chaine c;
    c.separateur = separateur;
    int64_t v = valeur;
    for (bool premier = true;; premier = false) {
        if (!premier) v = SommeChiffres(v);
        const bool maitre = v == 11 || v == 22;
        c.valeurs.push_back({v, maitre || v <= limite, maitre && !sansSouligne});
        // A single digit above the limit cannot reduce further.
        if (v <= limite || v <= 9) break;
    }
    c.valeurs.back().gras = true;
    return c;
}

} // namespace num
