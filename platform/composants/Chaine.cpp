/*
 * Implements the interface string as one malloc'd block: a 32-bit byte count, the UTF-16 units and
 * a null. The pointer handed out aims just past the count. allouerChaine, libererChaine and
 * longueurChaine all step back TailleEntete bytes from it, so only pointers made by allouerChaine
 * may reach them. versUtf16 and versUtf8 convert between the encodings, and ChaineB frees its
 * string on destruction, on move assignment and in adresse().
 */
#include "Chaine.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace comp {

namespace {
constexpr std::size_t TailleEntete = sizeof(std::uint32_t);

// Encodes one code point in one to four bytes, e.g. U+00E9 gives 0xC3 0xA9; versUtf8 passes only
// values up to U+10FFFF that are not surrogates.
void ajouterUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}
} // namespace

char16_t* allouerChaine(std::u16string_view texte) {
    const std::size_t octets = texte.size() * sizeof(char16_t);
    // Leaves room below 2^32, so the byte count fits the 32-bit header.
    if (octets > std::numeric_limits<std::uint32_t>::max() - 2 * TailleEntete) return nullptr;
    // Header, text and one more char16_t for the terminator; an empty text still gets a block, so
    // a non-null empty string exists.
    auto* bloc = static_cast<unsigned char*>(std::malloc(TailleEntete + octets + sizeof(char16_t)));
    if (!bloc) return nullptr;
    const auto longueur = static_cast<std::uint32_t>(octets);
    // The count is stored in bytes, not characters; longueurChaine divides it by two.
    std::memcpy(bloc, &longueur, TailleEntete);
    auto* chaine = reinterpret_cast<char16_t*>(bloc + TailleEntete);
    if (octets) std::memcpy(chaine, texte.data(), octets);
    chaine[texte.size()] = u'\0';
    return chaine;
}

void libererChaine(char16_t* chaine) {
    // Steps back over the header to reach the pointer malloc returned; null is ignored.
    if (chaine) std::free(reinterpret_cast<unsigned char*>(chaine) - TailleEntete);
}

std::uint32_t longueurChaine(const char16_t* chaine) {
    if (!chaine) return 0;
    std::uint32_t octets;
    std::memcpy(&octets, reinterpret_cast<const unsigned char*>(chaine) - TailleEntete, TailleEntete);
    return octets / static_cast<std::uint32_t>(sizeof(char16_t));
}

std::u16string versUtf16(std::string_view utf8) {
    std::u16string r;
    // UTF-16 never needs more units than UTF-8 has bytes, so one reservation suffices.
    r.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        int suite = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (o < 0x80) {
            c = o;
        } else if ((o & 0xE0) == 0xC0) {
            // The lead byte gives its payload bits, the number of continuation bytes, and the
            // smallest value that length may encode.
            c = o & 0x1F, suite = 1, minimum = 0x80;
        } else if ((o & 0xF0) == 0xE0) {
            c = o & 0x0F, suite = 2, minimum = 0x800;
        } else if ((o & 0xF8) == 0xF0) {
            c = o & 0x07, suite = 3, minimum = 0x10000;
        } else {
            // A stray continuation byte or a lead byte above 0xF7 becomes one U+FFFD.
            r += u'\uFFFD';
            ++i;
            continue;
        }
        // The whole sequence must fit before the end of the input; a truncated one is rejected.
        bool valide = i + static_cast<std::size_t>(suite) < utf8.size();
        for (int k = 1; valide && k <= suite; ++k) {
            const auto s = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((s & 0xC0) != 0x80)
                valide = false;
            else
                c = (c << 6) | (s & 0x3F);
        }
        // Rejects overlong forms (C0 80 for U+0000 is below minimum 0x80), values past U+10FFFF
        // and encoded surrogates. Only the lead byte is consumed, so the bytes after it are
        // decoded again on their own.
        if (!valide || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            r += u'\uFFFD';
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(suite) + 1;
        // Code points above the BMP become a surrogate pair: U+1F600 minus 0x10000 is 0xF600,
        // giving 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            r += static_cast<char16_t>(0xD800 + (c >> 10));
            r += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            r += static_cast<char16_t>(c);
        }
    }
    return r;
}

std::string versUtf8(std::u16string_view utf16) {
    std::string r;
    r.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // A high surrogate followed by a low one joins into one code point; any other surrogate
        // becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        ajouterUtf8(r, c);
    }
    return r;
}

ChaineB& ChaineB::operator=(ChaineB&& autre) noexcept {
    // Moving into itself does nothing; otherwise the old string is freed before the other's is
    // taken.
    if (this != &autre) {
        libererChaine(m_chaine);
        m_chaine = autre.m_chaine;
        autre.m_chaine = nullptr;
    }
    return *this;
}

char16_t** ChaineB::adresse() {
    // The callee overwrites the pointer, so whatever was held is freed first rather than lost.
    libererChaine(m_chaine);
    m_chaine = nullptr;
    return &m_chaine;
}

} // namespace comp
