#pragma once

#include "platform/composants/Guid.h"
#include "platform/composants/Repartiteur.h"

#include <cstdint>
#include <string_view>

// What a caller needs to use the resource-string class, early or late bound. Every language library
// offers the same class and interface; only its ProgID and texts differ.
namespace mirres {

inline constexpr comp::Guid LibidMirResFR = comp::Guid::litteral("{E7844452-7129-11D5-AA7E-0080C864D29B}");
inline constexpr comp::Guid IidMirRes1 = comp::Guid::litteral("{E7844453-7129-11D5-AA7E-0080C864D29B}");
inline constexpr comp::Guid ClsidMirRes1 = comp::Guid::litteral("{E7844454-7129-11D5-AA7E-0080C864D29B}");
inline constexpr std::string_view ProgIdMirResFR = "MirResFR.MirRes1";

inline constexpr std::int32_t DispidLangue = 0x68030000;
inline constexpr std::int32_t DispidAff = 0x60030001;

// The dual interface _MirRes1: its members in table order, after those of the dispatch interface.
class IMirRes1 : public comp::Repartiteur {
public:
    virtual comp::HRes putLangue(std::int16_t valeur) = 0;
    virtual comp::HRes getLangue(std::int16_t* valeur) = 0;
    // The text of Id; an id without text gives an empty string, still with success. The caller frees
    // *texte with comp::libererChaine.
    virtual comp::HRes Aff(std::int32_t Id, char16_t** texte) = 0;

protected:
    ~IMirRes1() = default;
};

} // namespace mirres
