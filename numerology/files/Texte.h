#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace num {

// Blanks removed at both ends (spaces only, as the record pads with spaces).
std::string Trim(std::string_view s);

// A name as the record holds it, made readable: cut at the first NUL (a name never written is all NUL
// bytes), then trimmed.
std::string NomNettoye(std::string_view s);

// The leading number of a text, 0 when it has none: blanks are skipped, a sign, digits, a decimal part
// and an exponent are taken ("12abc" -> 12, "1.5" -> 1.5, "" -> 0, "abc" -> 0).
double ValeurNumerique(std::string_view s);

// Nearest whole number, halves to even, kept inside the int16 range.
int16_t ArrondiEntier16(double v);

// A number written the print-to-file way: a blank where a plus sign would go (" 5", "-5").
std::string NombreImprime(long long v);

} // namespace num
