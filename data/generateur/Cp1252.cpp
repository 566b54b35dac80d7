#include "Cp1252.h"

#include <array>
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
        if (i + static_cast<std::size_t>(suite) >= texte.size())
            throw std::runtime_error("texte UTF-8 tronqué");
        for (int k = 1; k <= suite; ++k) {
            const auto s = static_cast<unsigned char>(texte[i + static_cast<std::size_t>(k)]);
            if ((s & 0xC0) != 0x80) throw std::runtime_error("texte UTF-8 invalide");
            c = (c << 6) | (s & 0x3F);
        }
        out.push_back(c);
        i += static_cast<std::size_t>(suite) + 1;
    }
    return out;
}

int versCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    // 0x80..0x9F of the code page; 0 marks the five unassigned places.
    static constexpr std::array<char32_t, 32> haut = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (std::size_t k = 0; k < haut.size(); ++k)
        if (haut[k] != 0 && haut[k] == c) return static_cast<int>(0x80 + k);
    return -1;
}

} // namespace genrtf
