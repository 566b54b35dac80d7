// The entry points of the library, as the component loader and the registration tool look them up.

#include "platform/composants/Enregistrement.h"
#include "platform/composants/Registre.h"
#include "platform/composants/Serveur.h"
#include "resources/EtatModule.h"
#include "resources/FabriqueMirRes1.h"
#include "resources/IMirRes1.h"
#include "resources/TypesMirResFR.h"

#include <new>

// C linkage and default visibility keep each entry point under the plain name the loader looks up
// with the Serveur.h symbol texts.
#define NUM_EXPORT extern "C" __attribute__((visibility("default")))

namespace mirres {
// A function-local static: one state for the whole library, built on first use.
EtatModule& etatModule() {
    static EtatModule etat;
    return etat;
}
} // namespace mirres

using namespace comp;

// The mark of a library that registers itself.
NUM_EXPORT const char OLESelfRegister[] = "";

NUM_EXPORT HRes DllGetClassObject(const Guid* clsid, const Guid* iid, void** objet) {
    if (!clsid || !iid || !objet) return PointeurInvalide;
    *objet = nullptr;
    if (!(*clsid == mirres::ClsidMirRes1)) return ClasseIndisponible;
    // A new factory per request, holding one reference from its constructor; releasing it after
    // the query leaves the caller's reference as the only one, or deletes the factory when the
    // query failed.
    auto* fabrique = new (std::nothrow) mirres::FabriqueMirRes1(mirres::etatModule());
    if (!fabrique) return MemoireInsuffisante;
    const HRes h = fabrique->interroger(*iid, objet);
    fabrique->liberer();
    return h;
}

NUM_EXPORT HRes DllCanUnloadNow() {
    // Ok only when no object or factory is alive and no lock is held.
    return mirres::etatModule().inutilise() ? Ok : Faux;
}

NUM_EXPORT HRes DllRegisterServer() {
    // The library finds its own file from the address of one of its functions.
    const std::string chemin = cheminDuModule(reinterpret_cast<const void*>(&DllRegisterServer));
    if (chemin.empty()) return EnregistrementImpossible;
    Registre registre(Registre::fichierUtilisateur());
    return enregistrerServeur(registre, mirres::typesMirResFR(), mirres::classeMirRes1(),
                              mirres::ProgIdMirResFR, chemin, "Apartment");
}

NUM_EXPORT HRes DllUnregisterServer() {
    Registre registre(Registre::fichierUtilisateur());
    return desenregistrerServeur(registre, mirres::typesMirResFR(), mirres::classeMirRes1(),
                                 mirres::ProgIdMirResFR);
}

NUM_EXPORT const BibliothequeTypes* NumBibliothequeTypes() {
    return &mirres::typesMirResFR();
}
