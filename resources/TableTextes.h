#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirres {

struct EntreeTexte {
    std::int32_t id;
    const char16_t* texte;
    std::uint16_t longueur;
};

// Generated from MirResFR.txt at build time, sorted by id.
extern const EntreeTexte TableTextes[];
extern const std::size_t NombreTextes;

// The text of id, or nothing when the table has none.
bool texteDe(std::int32_t id, std::u16string_view& texte);

} // namespace mirres
