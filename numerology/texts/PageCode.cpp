/*
 * Converts text in a Windows code page to UTF-8. cp1252 is decoded by its own table, text with no
 * byte from 0x80 up is copied as it is, and any other page goes through iconv; when iconv cannot
 * open a page, the text is read as cp1252. PageCodeDuJeu turns an RTF font character set into the
 * page number VersUtf8 takes, and 0 there also means cp1252. AjouteUtf8 writes each character on
 * the cp1252 path and each replacement character in the iconv loop.
 */
#include "texts/PageCode.h"

#include "calc/Cp1252.h"

#include <cerrno>
#include <iconv.h>

namespace num {

namespace {

// The reserve is only a hint: an accented byte takes two or three UTF-8 bytes, so the string may
// still grow.
std::string cp1252(std::string_view octets) {
    std::string s;
    s.reserve(octets.size() + octets.size() / 8);
    for (char c : octets)
        AjouteUtf8(s, Cp1252VersUnicode(static_cast<unsigned char>(c)));
    return s;
}

// Closes the conversion handle however the conversion ends.
class Iconv {
public:
    // iconv_open returns (iconv_t)-1 on failure, which ok() tests. Copying is deleted so the
    // handle is closed exactly once.
    explicit Iconv(const std::string& depuis) : m_cd(iconv_open("UTF-8", depuis.c_str())) {}
    ~Iconv() {
        if (ok()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

} // namespace

// The RTF reader shows the five undefined bytes as replacement characters rather than controls.
char32_t Cp1252VersUnicode(unsigned char octet) {
    const char32_t c = cp1252VersUnicode(octet);
    // Any result in the C1 control range 0x80..0x9F becomes U+FFFD, so such a byte shows as a
    // replacement mark.
    return c >= 0x80 && c < 0xA0 ? 0xFFFD : c;
}

int UnicodeVersCp1252(char32_t c) {
    // The C1 range is refused here too, so a control character is never written as a cp1252 byte.
    return c >= 0x80 && c < 0xA0 ? -1 : unicodeVersCp1252(c);
}

void AjouteUtf8(std::string& s, char32_t c) {
    // Surrogates and values past U+10FFFF have no UTF-8 form. Example: U+00E9 is below 0x800,
    // giving 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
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

std::string VersUtf8(std::string_view octets, int pageCode) {
    // Page 0, the value PageCodeDuJeu gives for an unlisted set, is read as cp1252 like 1252
    // itself.
    if (pageCode == 1252 || pageCode <= 0 || octets.empty()) return cp1252(octets);
    bool ascii = true;
    for (char c : octets)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (ascii) return std::string(octets);

    // Example: 1251 gives "CP1251".
    const std::string nom = pageCode == 10000 ? "MACINTOSH" : "CP" + std::to_string(pageCode);
    Iconv cd(nom);
    if (!cd.ok()) return cp1252(octets);

    std::string sortie;
    std::string entree(octets);
    char* in = entree.data();
    std::size_t resteIn = entree.size();
    char tampon[1024];
    // E2BIG only means the buffer is full: what was converted is kept, and the loop calls again
    // with in and resteIn already advanced.
    while (resteIn > 0) {
        char* out = tampon;
        std::size_t resteOut = sizeof tampon;
        const std::size_t r = iconv(cd.get(), &in, &resteIn, &out, &resteOut);
        sortie.append(tampon, static_cast<std::size_t>(out - tampon));
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut sequence: one replacement character, then go on after the byte.
            AjouteUtf8(sortie, 0xFFFD);
            ++in;
            --resteIn;
            // Resets the shift state so that the next call starts clean after the skipped byte.
            iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return sortie;
}

// Set values missing from this list give 0, which VersUtf8 reads as cp1252.
int PageCodeDuJeu(int jeu) {
    switch (jeu) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    default:
        return 0;
    }
}

} // namespace num
