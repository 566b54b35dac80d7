#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace genrtf {

// UTF-8 text to code points; throws std::runtime_error on a malformed sequence.
std::vector<char32_t> decodeUtf8(const std::string& texte);

// The cp1252 byte of a code point, or -1 when the code page has none.
int versCp1252(char32_t c);

} // namespace genrtf
