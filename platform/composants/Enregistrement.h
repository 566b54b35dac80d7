#pragma once

#include "InfoType.h"
#include "Registre.h"
#include "Resultat.h"

#include <string>
#include <string_view>

namespace comp {

// Root of the class registrations in the registry store.
inline constexpr std::string_view CleClasses = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes";
// Sub-key of a type library version that names the file for this platform.
inline constexpr std::string_view PlateformeTypes = "linux";

// What a self-registering library writes for one class: ProgID -> CLSID; CLSID -> ProgID, library
// path as in-process server with its threading model, type library and version; each interface of the
// type library -> its name and type library; the type library -> its name, file, folder and flags.
HRes enregistrerServeur(Registre& registre, const BibliothequeTypes& types, const DescriptionClasse& classe,
                        std::string_view progId, std::string_view cheminBibliotheque,
                        std::string_view modeleThreads);

// Removes the same entries. Entries already gone are no error.
HRes desenregistrerServeur(Registre& registre, const BibliothequeTypes& types,
                           const DescriptionClasse& classe, std::string_view progId);

// Full path of the loaded library (or program) that holds adresse; empty when unknown.
std::string cheminDuModule(const void* adresse);

} // namespace comp
