/*
 * Decides whether a name spelling is blank and builds its heading text. A company uses its name
 * only; a person uses the surname followed by the non-blank given names, separated by single
 * spaces.
 */
#include "files/VarianteNom.h"

#include "files/Texte.h"

namespace num {

bool VarianteNom::vide() const {
    if (!Trim(nom).empty()) return false;
    if (societe) return true;
    for (const std::string& p : prenoms)
        if (!Trim(p).empty()) return false;
    return true;
}

std::string VarianteNom::libelle() const {
    std::string s = Trim(nom);
    if (societe) return s;
    for (const std::string& p : prenoms) {
        const std::string t = Trim(p);
        if (t.empty()) continue;
        if (!s.empty()) s += ' ';
        s += t;
    }
    return s;
}

} // namespace num
