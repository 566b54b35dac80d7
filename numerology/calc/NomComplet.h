#pragma once

#include "calc/FicheTheme.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace num {

// A chart name as every reader sees it: "" when it starts with NUL, else trimmed of its padding.
std::string NomRogne(std::string_view nom);

// First given name + " * " + surname, or the surname alone for a company or without a first given name.
// With largeur > 0 each name is padded with blanks to that width. "" means the chart has no name.
std::string NomComplet(int16_t largeur, const FicheTheme& fiche);

// The name as people say it: the first given name, a blank, the surname (a company: its name); cp1252,
// "" without any name.
std::string NomUsuel(const FicheTheme& fiche);

} // namespace num
