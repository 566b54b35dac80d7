#pragma once

// Conversions between Windows code pages and Unicode. Qt-free.

#include <string>
#include <string_view>

namespace num {

// The Unicode character of a cp1252 byte; U+FFFD for the five undefined values.
char32_t Cp1252VersUnicode(unsigned char octet);

// The cp1252 byte of a character, or -1 when cp1252 has none.
int UnicodeVersCp1252(char32_t c);

// Appends the UTF-8 form of a character (invalid values become U+FFFD).
void AjouteUtf8(std::string& sortie, char32_t c);

// Bytes in a Windows code page (1252, 1250, 1251, 932, ...) to UTF-8. Unknown code pages are read as
// cp1252; bytes that do not decode become U+FFFD.
std::string VersUtf8(std::string_view octets, int pageCode);

// The code page of an RTF font character set (\fcharset), or 0 when it names none.
int PageCodeDuJeu(int jeu);

} // namespace num
