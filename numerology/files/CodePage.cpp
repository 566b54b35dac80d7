/*
 * Text conversions between the cp1252 bytes of chart records and UTF-8. The two conversions
 * forward to the calc layer's cp1252 helpers. EstUtf8 checks validity with a local strict decoder,
 * and the last two functions change the case of single cp1252 bytes.
 */
#include "files/CodePage.h"

#include "calc/Cp1252.h"

#include <array>
#include <cstdint>

namespace num {
namespace {

// Decodes one UTF-8 sequence at i; returns its length, 0 when invalid.
size_t decodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this check comes before any
    // continuation byte is read.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are invalid.
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

std::string VersCp1252(std::string_view utf8) {
    return utf8VersCp1252(utf8);
}

std::string DepuisCp1252(std::string_view cp1252) {
    return cp1252VersUtf8(cp1252);
}

bool EstUtf8(std::string_view texte) {
    for (size_t i = 0; i < texte.size();) {
        char32_t cp = 0;
        const size_t n = decodeUtf8(texte, i, cp);
        // One bad sequence anywhere makes the whole text invalid; an empty text is valid.
        if (n == 0) return false;
        i += n;
    }
    return true;
}

char MinusculeCp1252(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
    // In the Latin-1 block an upper-case letter sits 32 below its lower case; 0xD7 in that range
    // is not a letter and stays as it is.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<char>(b + 32);
    // The remaining pairs lie in the 0x80–0x9F block, where cp1252 places letters that Latin-1
    // lacks.
    switch (b) {
    case 0x8A:
        return static_cast<char>(0x9A);
    case 0x8C:
        return static_cast<char>(0x9C);
    case 0x8E:
        return static_cast<char>(0x9E);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

char MajusculeCp1252(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<char>(b - 32);
    switch (b) {
    case 0x9A:
        return static_cast<char>(0x8A);
    case 0x9C:
        return static_cast<char>(0x8C);
    case 0x9E:
        return static_cast<char>(0x8E);
    case 0xFF:
        return static_cast<char>(0x9F);
    default:
        return c;
    }
}

} // namespace num
