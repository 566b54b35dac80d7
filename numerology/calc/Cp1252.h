#pragma once

#include <string>
#include <string_view>

namespace num {

// Chart names and text files are in the Windows ANSI code page (cp1252); the rest of the program speaks
// UTF-8. The five bytes cp1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so every byte string survives a round trip.
std::string cp1252VersUtf8(std::string_view octets);

// Characters cp1252 cannot hold, and malformed UTF-8 sequences, become '?'.
std::string utf8VersCp1252(std::string_view texte);

// One character: the code point of a byte (the undefined five give their C1 control), and the byte of a
// code point, -1 when cp1252 has none.
char32_t cp1252VersUnicode(unsigned char octet);
int unicodeVersCp1252(char32_t c);

// True when the bytes form valid UTF-8 (plain ASCII included).
bool EstUtf8(std::string_view texte);

// Case of cp1252 bytes, accented letters included; other bytes are left alone.
char MinusculeCp1252(char c);
char MajusculeCp1252(char c);
std::string MajusculesCp1252(std::string texte);

} // namespace num
