#include "FabriqueMirRes1.h"

#include "resources/MirRes1.h"

#include <new>

namespace mirres {

using namespace comp;

// A factory counts as a live object: a caller holding one may still create objects.
FabriqueMirRes1::FabriqueMirRes1(EtatModule& module) : m_module(module) {
    m_module.objetCree();
}

FabriqueMirRes1::~FabriqueMirRes1() {
    m_module.objetDetruit();
}

HRes FabriqueMirRes1::interroger(const Guid& iid, void** objet) {
    if (!objet) return PointeurInvalide;
    if (iid == IidInconnu || iid == IidFabriqueClasse) {
        *objet = static_cast<FabriqueClasse*>(this);
        ajouterRef();
        return Ok;
    }
    *objet = nullptr;
    return InterfaceInconnue;
}

std::uint32_t FabriqueMirRes1::ajouterRef() {
    return ++m_references;
}

std::uint32_t FabriqueMirRes1::liberer() {
    const std::uint32_t reste = --m_references;
    if (reste == 0) delete this;
    return reste;
}

HRes FabriqueMirRes1::creerInstance(Inconnu* exterieur, const Guid& iid, void** objet) {
    if (!objet) return PointeurInvalide;
    *objet = nullptr;
    if (exterieur) return AgregationRefusee;
    auto* nouveau = new (std::nothrow) MirRes1(m_module);
    if (!nouveau) return MemoireInsuffisante;
    const HRes h = nouveau->interroger(iid, objet);
    nouveau->liberer(); // the query holds the reference the caller gets, or the object goes
    return h;
}

HRes FabriqueMirRes1::verrouiller(bool verrou) {
    m_module.verrouiller(verrou);
    return Ok;
}

} // namespace mirres
