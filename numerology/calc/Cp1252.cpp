#include "calc/Cp1252.h"

#include <array>
#include <cstdint>

namespace num {
namespace {

// Code points of 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> HautC1 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void ajouteUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char versCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < HautC1.size(); ++i)
        if (HautC1[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string cp1252VersUtf8(std::string_view octets) {
    std::string s;
    s.reserve(octets.size() + octets.size() / 4);
    for (const char ch : octets) {
        const auto o = static_cast<unsigned char>(ch);
        if (o < 0x80)
            s += ch;
        else if (o < 0xA0)
            ajouteUtf8(s, HautC1[o - 0x80]);
        else
            ajouteUtf8(s, o);
    }
    return s;
}

std::string utf8VersCp1252(std::string_view texte) {
    std::string s;
    s.reserve(texte.size());
    std::size_t i = 0;
    const std::size_t n = texte.size();
    auto suite = [&](std::size_t k) -> int {
        if (i + k >= n) return -1;
        const auto o = static_cast<unsigned char>(texte[i + k]);
        return (o & 0xC0) == 0x80 ? (o & 0x3F) : -1;
    };
    while (i < n) {
        const auto o = static_cast<unsigned char>(texte[i]);
        if (o < 0x80) {
            s += static_cast<char>(o);
            ++i;
            continue;
        }
        int longueur = 0;
        char32_t c = 0;
        if ((o & 0xE0) == 0xC0) {
            longueur = 2;
            c = o & 0x1F;
        } else if ((o & 0xF0) == 0xE0) {
            longueur = 3;
            c = o & 0x0F;
        } else if ((o & 0xF8) == 0xF0) {
            longueur = 4;
            c = o & 0x07;
        }
        bool valide = longueur > 0;
        for (int k = 1; valide && k < longueur; ++k) {
            const int b = suite(static_cast<std::size_t>(k));
            if (b < 0)
                valide = false;
            else
                c = (c << 6) | static_cast<char32_t>(b);
        }
        // Overlong forms and surrogates are malformed too.
        if (valide && ((longueur == 2 && c < 0x80) || (longueur == 3 && c < 0x800) ||
                       (longueur == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)))
            valide = false;
        if (!valide) {
            s += '?';
            ++i;
            // Skip the continuation bytes of the broken sequence.
            while (i < n && (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        s += versCp1252(c);
        i += static_cast<std::size_t>(longueur);
    }
    return s;
}

} // namespace num
