#pragma once

#include "Guid.h"
#include "InfoType.h"
#include "Resultat.h"

namespace comp {

// The entry points a component library exports (with C linkage) and the loader looks up by name.
using FnObtenirObjetClasse = HRes (*)(const Guid* clsid, const Guid* iid, void** objet);
using FnPeutDecharger = HRes (*)();                         // Ok: nothing alive, Faux: keep me loaded
using FnEnregistrerServeur = HRes (*)();                    // self-registration and its undoing
using FnBibliothequeTypes = const BibliothequeTypes* (*)(); // the type information it carries

inline constexpr const char* SymboleObtenirObjetClasse = "DllGetClassObject";
inline constexpr const char* SymbolePeutDecharger = "DllCanUnloadNow";
inline constexpr const char* SymboleEnregistrer = "DllRegisterServer";
inline constexpr const char* SymboleDesenregistrer = "DllUnregisterServer";
inline constexpr const char* SymboleBibliothequeTypes = "NumBibliothequeTypes";
// An exported (empty) text that marks a library able to register itself.
inline constexpr const char* SymboleAutoEnregistrement = "OLESelfRegister";

} // namespace comp
