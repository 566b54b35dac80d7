/*
 * Converts text between Windows-1252 bytes and UTF-8, and changes case within cp1252. Only bytes
 * 0x80..0x9F differ from Latin-1; HautC1 maps them both ways, and every other byte equals its code
 * point. The case tables are built at compile time from a single upper-case rule, and the
 * lower-case table inverts it. Malformed UTF-8 and characters that have no cp1252 byte become '?'.
 */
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

// Three bytes at most suffice, because every value in HautC1 and every other cp1252 value is below
// U+10000. For example, 0xE9 gives C3 A9.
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

// Decodes the UTF-8 sequence at i into c; returns its length, 0 when it is malformed (cut, overlong,
// a surrogate or beyond Unicode).
std::size_t decode(std::string_view texte, std::size_t i, char32_t& c) {
    const auto o = static_cast<unsigned char>(texte[i]);
    std::size_t longueur = 0;
    if (o < 0x80) {
        c = o;
        return 1;
    }
    if ((o & 0xE0) == 0xC0) {
        longueur = 2;
        c = o & 0x1F;
    } else if ((o & 0xF0) == 0xE0) {
        longueur = 3;
        c = o & 0x0F;
    } else if ((o & 0xF8) == 0xF0) {
        longueur = 4;
        c = o & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed.
    if (i + longueur > texte.size()) return 0;
    for (std::size_t k = 1; k < longueur; ++k) {
        const auto b = static_cast<unsigned char>(texte[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // Rejects overlong encodings, so each code point has exactly one accepted form.
    if ((longueur == 2 && c < 0x80) || (longueur == 3 && c < 0x800) ||
        (longueur == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return longueur;
}

constexpr std::array<unsigned char, 256> faitMajuscules() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        int m = c;
        // Shifts a..z and 0xE0..0xFE by 32, leaving out 0xF7, which is not a letter; 0xDF has no
        // upper case here and stays as it is.
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            m = c - 32;
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            m = c - 0x10; // š œ ž
        else if (c == 0xFF)
            m = 0x9F; // ÿ
        t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(m);
    }
    return t;
}

constexpr std::array<unsigned char, 256> faitMinuscules(const std::array<unsigned char, 256>& majuscules) {
    std::array<unsigned char, 256> t{};
    for (std::size_t c = 0; c < 256; ++c)
        t[c] = static_cast<unsigned char>(c);
    // Every upper-case target is distinct, so inverting the table never maps two letters onto one.
    for (std::size_t c = 0; c < 256; ++c)
        if (majuscules[c] != c) t[majuscules[c]] = static_cast<unsigned char>(c);
    return t;
}

constexpr std::array<unsigned char, 256> Majuscules = faitMajuscules();
constexpr std::array<unsigned char, 256> Minuscules = faitMinuscules(Majuscules);

} // namespace

std::string cp1252VersUtf8(std::string_view octets) {
    std::string s;
    // Room for the extra bytes that non-ASCII characters need.
    s.reserve(octets.size() + octets.size() / 4);
    for (const char ch : octets) {
        const auto o = static_cast<unsigned char>(ch);
        if (o < 0x80)
            s += ch;
        else
            ajouteUtf8(s, cp1252VersUnicode(o));
    }
    return s;
}

std::string utf8VersCp1252(std::string_view texte) {
    std::string s;
    s.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size();) {
        char32_t c = 0;
        const std::size_t longueur = decode(texte, i, c);
        if (longueur == 0) {
            // One '?' is written for the whole broken sequence, not one for each of its bytes.
            s += '?';
            ++i;
            // Skip the continuation bytes of the broken sequence.
            while (i < texte.size() && (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80)
                ++i;
            continue;
        }
        const int o = unicodeVersCp1252(c);
        s += o < 0 ? '?' : static_cast<char>(o);
        i += longueur;
    }
    return s;
}

char32_t cp1252VersUnicode(unsigned char octet) {
    // Bytes outside 0x80..0x9F are their own code point.
    return octet >= 0x80 && octet < 0xA0 ? HautC1[octet - 0x80] : octet;
}

int unicodeVersCp1252(char32_t c) {
    // Other C1 code points are found only among the five undefined entries of HautC1, which map
    // back to their own byte.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < HautC1.size(); ++i)
        if (HautC1[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// Empty text counts as valid.
bool EstUtf8(std::string_view texte) {
    for (std::size_t i = 0; i < texte.size();) {
        char32_t c = 0;
        const std::size_t n = decode(texte, i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

char MinusculeCp1252(char c) {
    return static_cast<char>(Minuscules[static_cast<unsigned char>(c)]);
}

char MajusculeCp1252(char c) {
    return static_cast<char>(Majuscules[static_cast<unsigned char>(c)]);
}

std::string MajusculesCp1252(std::string texte) {
    for (char& c : texte)
        c = MajusculeCp1252(c);
    return texte;
}

} // namespace num
