#pragma once

#include "Guid.h"
#include "Resultat.h"
#include "Variant.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace comp {

// Kinds of call, as bits so that a caller may ask for "method or property get" at once.
enum GenreAppel : std::uint16_t {
    AppelMethode = 1,
    AppelLirePropriete = 2,
    AppelEcrirePropriete = 4,
};

// Interface flags of a type library.
enum DrapeauInterface : std::uint16_t {
    InterfaceCachee = 0x1,
    InterfaceDouble = 0x40,
    InterfaceNonExtensible = 0x80,
    InterfaceAutomation = 0x100,
};

struct DescriptionParametre {
    std::string_view nom;
    TypeVariant type;
};

struct DescriptionMembre {
    std::string_view nom;
    std::int32_t id; // the DISPID
    GenreAppel genre;
    std::span<const DescriptionParametre> parametres; // in call order
    TypeVariant retour;                               // Vide for none
};

struct DescriptionInterface {
    std::string_view nom;
    Guid iid;
    std::uint16_t drapeaux;
    std::span<const DescriptionMembre> membres;
};

struct DescriptionClasse {
    std::string_view nom;
    Guid clsid;
    const DescriptionInterface* interfaceParDefaut;
    bool creable;
};

// The type information a library carries, for callers that bind by name.
struct BibliothequeTypes {
    std::string_view nom;
    Guid libid;
    std::uint16_t versionMajeure;
    std::uint16_t versionMineure;
    std::uint32_t lcid;
    std::string_view importe; // the library of the base interfaces
    std::span<const DescriptionInterface> interfaces;
    std::span<const DescriptionClasse> classes;
};

// Names are matched without regard to case, as late-bound callers expect.
HRes idDuNom(const DescriptionInterface& interface, std::string_view nom, std::int32_t& id);

// The checks and conversions of a late-bound call: the member of id that answers genre, the number
// of arguments, and each argument converted to its declared type into convertis. On success
// *membre is the member called.
HRes preparerAppel(const DescriptionInterface& interface, std::int32_t id, std::uint16_t genre,
                   std::span<const Variant> arguments, std::vector<Variant>& convertis,
                   const DescriptionMembre** membre);

} // namespace comp
