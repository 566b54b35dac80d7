/*
 * Holds a type library description as compile-time constant tables: one interface with its
 * members, and one class that points at that interface. The three functions hand out references to
 * these static tables, so the references stay valid for the whole program.
 */
#include "TypesMirResFR.h"

#include "resources/IMirRes1.h"

namespace mirres {

namespace {
using namespace comp;

constexpr DescriptionParametre ParamLangue[] = {{"Langue", TypeVariant::Entier16}};
constexpr DescriptionParametre ParamAff[] = {{"Id", TypeVariant::Entier32}};

// Langue appears twice with the same dispid, once as a property write taking an Entier16 and once
// as a property read returning one.
constexpr DescriptionMembre Membres[] = {
    {"Langue", DispidLangue, AppelEcrirePropriete, ParamLangue, TypeVariant::Vide},
    {"Langue", DispidLangue, AppelLirePropriete, {}, TypeVariant::Entier16},
    {"Aff", DispidAff, AppelMethode, ParamAff, TypeVariant::Chaine},
};

constexpr DescriptionInterface Interfaces[] = {
    {"_MirRes1", IidMirRes1, InterfaceCachee | InterfaceDouble | InterfaceNonExtensible | InterfaceAutomation,
     Membres},
};

constexpr DescriptionClasse Classes[] = {{"MirRes1", ClsidMirRes1, &Interfaces[0], true}};

constexpr BibliothequeTypes Types = {"MirResFR", LibidMirResFR, 1,          0,
                                     1033,       "STDOLE2.TLB", Interfaces, Classes};
} // namespace

const BibliothequeTypes& typesMirResFR() {
    return Types;
}
const DescriptionInterface& interfaceMirRes1() {
    return Interfaces[0];
}
const DescriptionClasse& classeMirRes1() {
    return Classes[0];
}

} // namespace mirres
