/*
 * Resolves late-bound calls against static type descriptions: idDuNom turns a member name into its
 * id, then preparerAppel picks the member for that id and call kind, checks the argument count and
 * converts each argument to its parameter type.
 */
#include "InfoType.h"

namespace comp {

namespace {
// Folds only ASCII A to Z; other bytes must match exactly.
bool memeNom(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
} // namespace

HRes idDuNom(const DescriptionInterface& interface, std::string_view nom, std::int32_t& id) {
    for (const DescriptionMembre& m : interface.membres) {
        if (memeNom(m.nom, nom)) {
            id = m.id;
            return Ok;
        }
    }
    // A miss also sets id to -1, so the caller never keeps an earlier id.
    id = -1;
    return NomInconnu;
}

HRes preparerAppel(const DescriptionInterface& interface, std::int32_t id, std::uint16_t genre,
                   std::span<const Variant> arguments, std::vector<Variant>& convertis,
                   const DescriptionMembre** membre) {
    const DescriptionMembre* trouve = nullptr;
    for (const DescriptionMembre& m : interface.membres) {
        // genre is a bit mask: take two members with id 5, a property read with no parameters and
        // a method with one. With genre 3 and one argument, the read is taken first, then replaced
        // by the method that fits. With no arguments the read fits and stays.
        if (m.id == id && (genre & m.genre)) {
            // A property read and a method call look alike to a caller; when both bits are asked,
            // the member whose arguments fit wins.
            if (m.parametres.size() == arguments.size() || !trouve) trouve = &m;
        }
    }
    if (!trouve) return MembreInconnu;
    if (trouve->parametres.size() != arguments.size()) return NombreArguments;
    // convertis is cleared first; a failed conversion returns its code with the earlier arguments
    // still in convertis and *membre untouched.
    convertis.clear();
    convertis.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        Variant v;
        const HRes h = convertirVariant(arguments[i], trouve->parametres[i].type, v);
        if (echoue(h)) return h;
        convertis.push_back(std::move(v));
    }
    // membre may be null when only the conversions are wanted.
    if (membre) *membre = trouve;
    return Ok;
}

} // namespace comp
