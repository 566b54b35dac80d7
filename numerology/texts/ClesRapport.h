#pragma once

#include <string>

namespace num {

// The client report asks a few sections more precisely than the engine, whose requests stay as they are:
// "VIE / EXP|18|cv|03|E|19|…" (likewise INT, REA) becomes the text of its verdict, "VIE / EXP +|18|cv|03|E"
// ("+", "-" or "0"); "DEFI 00" right after two equal défis becomes "DEFI DOUBLE|39|d". `defi1` and `defi2`
// are the values of the "DEFI N1" and "DEFI N2" requests met before, "" when there were none.
std::string CleDuRapport(const std::string& cle, const std::string& defi1, const std::string& defi2);

// The value that follows "|code|" in a request, up to the next "|" or "<"; "" when the code is not there.
std::string ValeurDeCle(const std::string& cle, const char* code);

} // namespace num
