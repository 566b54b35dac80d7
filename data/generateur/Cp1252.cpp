/*
 * Turns UTF-8 source text into code points and maps code points to Windows-1252 bytes, the two
 * steps the renderer takes before writing any character. decodeUtf8 throws std::runtime_error on a
 * bad lead byte, on a sequence running past the end or on a bad continuation byte; versCp1252
 * answers -1 for the C1 range itself and leaves every other code point to the shared calc table.
 */
#include "Cp1252.h"

#include "calc/Cp1252.h"

#include <stdexcept>

namespace genrtf {

std::vector<char32_t> decodeUtf8(const std::string& texte) {
    std::vector<char32_t> out;
    out.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        const auto b = static_cast<unsigned char>(texte[i]);
        int suite = 0;
        char32_t c = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            suite = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            suite = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            suite = 3;
        } else {
            throw std::runtime_error("texte UTF-8 invalide");
        }
        // The last continuation byte sits at i + suite, so that index must be inside the string; a
        // two-byte lead in the final position throws here.
        if (i + static_cast<std::size_t>(suite) >= texte.size())
            throw std::runtime_error("texte UTF-8 tronqué");
        for (int k = 1; k <= suite; ++k) {
            const auto s = static_cast<unsigned char>(texte[i + static_cast<std::size_t>(k)]);
            if ((s & 0xC0) != 0x80) throw std::runtime_error("texte UTF-8 invalide");
            // Each continuation byte adds six bits: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (s & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(suite) + 1;
    }
    return out;
}

// The five unassigned places of the code page are refused rather than passed on as controls.
int versCp1252(char32_t c) {
    return c >= 0x80 && c < 0xA0 ? -1 : num::unicodeVersCp1252(c);
}

} // namespace genrtf
