#pragma once

#include "calc/FicheTheme.h"

#include <string>

namespace num {

// The file name proposed for a chart (UTF-8): the surname in title case followed by the first n letters
// of the first given name and the initial of the second ("MartinPL.num" for n = 1); a company keeps its
// name as typed; "Sans_Nom" when nothing is left. The first three names of the record are trimmed in
// place. Characters that would leave the folder or that removable media refuse become "_", so the name
// always stays one plain file name.
std::string NomDeFichier(FicheTheme& fiche, int n, const std::string& extension);

} // namespace num
