#pragma once

#include <string>
#include <string_view>

namespace num {

// The chart record keeps names as cp1252 bytes; the windows and the file system speak UTF-8.
// Characters cp1252 cannot hold become "?".
std::string VersCp1252(std::string_view utf8);
std::string DepuisCp1252(std::string_view cp1252);

// True when the bytes form valid UTF-8 (plain ASCII included).
bool EstUtf8(std::string_view texte);

// Case of one cp1252 byte, accented letters included.
char MinusculeCp1252(char c);
char MajusculeCp1252(char c);

} // namespace num
