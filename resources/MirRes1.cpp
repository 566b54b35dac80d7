/*
 * Implements the resource-string object. Construction and destruction keep the library's
 * live-object count, which DllCanUnloadNow reads. Late-bound calls go through interfaceMirRes1:
 * preparerAppel resolves the id and call kind and prepares the arguments, then invoquer forwards
 * to the same putLangue, getLangue and Aff methods that early-bound callers use.
 */
#include "MirRes1.h"

#include "resources/TableTextes.h"
#include "resources/TypesMirResFR.h"

#include <vector>

namespace mirres {

using namespace comp;

MirRes1::MirRes1(EtatModule& module) : m_module(module) {
    m_module.objetCree();
}

MirRes1::~MirRes1() {
    m_module.objetDetruit();
}

HRes MirRes1::interroger(const Guid& iid, void** objet) {
    if (!objet) return PointeurInvalide;
    // All three identities answer with the same pointer, since IMirRes1 derives from the dispatch
    // interface.
    if (iid == IidInconnu || iid == IidRepartiteur || iid == IidMirRes1) {
        *objet = static_cast<IMirRes1*>(this);
        ajouterRef();
        return Ok;
    }
    *objet = nullptr;
    return InterfaceInconnue;
}

std::uint32_t MirRes1::ajouterRef() {
    return ++m_references;
}

std::uint32_t MirRes1::liberer() {
    // The count starts at one from construction, so the last liberer deletes the object.
    const std::uint32_t reste = --m_references;
    if (reste == 0) delete this;
    return reste;
}

HRes MirRes1::nombreInfosType(std::uint32_t* nombre) {
    if (!nombre) return PointeurInvalide;
    *nombre = 1;
    return Ok;
}

HRes MirRes1::infoType(std::uint32_t index, const DescriptionInterface** info) {
    if (!info) return PointeurInvalide;
    *info = nullptr;
    if (index != 0) return ArgumentInvalide;
    *info = &interfaceMirRes1();
    return Ok;
}

HRes MirRes1::idsDesNoms(const std::string_view* noms, std::uint32_t nombre, std::int32_t* ids) {
    if (!noms || !ids) return PointeurInvalide;
    HRes resultat = Ok;
    for (std::uint32_t i = 0; i < nombre; ++i)
        if (echoue(idDuNom(interfaceMirRes1(), noms[i], ids[i]))) resultat = NomInconnu;
    return resultat;
}

HRes MirRes1::invoquer(std::int32_t id, std::uint16_t genre, const Variant* arguments,
                       std::uint32_t nombreArguments, Variant* resultat) {
    // A null argument array is allowed only with zero arguments.
    if (nombreArguments && !arguments) return PointeurInvalide;
    std::vector<Variant> args;
    const DescriptionMembre* membre = nullptr;
    const HRes h =
        preparerAppel(interfaceMirRes1(), id, genre, std::span(arguments, nombreArguments), args, &membre);
    if (echoue(h)) return h;
    if (membre->genre == AppelEcrirePropriete) return putLangue(args[0].entier16());
    if (membre->genre == AppelLirePropriete) {
        std::int16_t valeur = 0;
        getLangue(&valeur);
        if (resultat) *resultat = Variant(valeur);
        return Ok;
    }
    char16_t* texte = nullptr;
    // Any member that is neither a property write nor a property read is Aff; the text's ownership
    // passes to the result, or it is freed when no result is wanted.
    Aff(args[0].entier32(), &texte);
    if (resultat)
        *resultat = Variant::prendreChaine(texte);
    else
        libererChaine(texte);
    return Ok;
}

HRes MirRes1::putLangue(std::int16_t valeur) {
    m_langue = valeur;
    return Ok;
}

HRes MirRes1::getLangue(std::int16_t* valeur) {
    if (!valeur) return PointeurInvalide;
    *valeur = m_langue;
    return Ok;
}

HRes MirRes1::Aff(std::int32_t Id, char16_t** texte) {
    if (!texte) return PointeurInvalide;
    std::u16string_view trouve;
    if (!texteDe(Id, trouve)) trouve = {};
    // A failed allocation gives the null string, which callers read as empty: Aff never fails.
    *texte = allouerChaine(trouve);
    return Ok;
}

} // namespace mirres
