#pragma once

#include "Inconnu.h"
#include "InfoType.h"
#include "Variant.h"

#include <cstdint>

namespace comp {

// Late binding: a caller looks members up by name and calls them with variants. A dual interface
// derives from this one and also offers its members as ordinary virtual functions.
class Repartiteur : public Inconnu {
public:
    virtual HRes nombreInfosType(std::uint32_t* nombre) = 0;
    virtual HRes infoType(std::uint32_t index, const DescriptionInterface** info) = 0;
    // ids receives one DISPID per name (-1 for an unknown one, and then the result is NomInconnu).
    virtual HRes idsDesNoms(const std::string_view* noms, std::uint32_t nombre, std::int32_t* ids) = 0;
    // arguments are in call order; resultat may be null when the caller wants no value back.
    virtual HRes invoquer(std::int32_t id, std::uint16_t genre, const Variant* arguments,
                          std::uint32_t nombreArguments, Variant* resultat) = 0;

protected:
    ~Repartiteur() = default;
};

} // namespace comp
