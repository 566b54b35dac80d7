#pragma once

#include <string>

namespace numtest {

// A small course in a new folder (with a trailing "/"): the presentation, 17 lessons whose first line
// is "Titre n", fiches "Fiche n-f", exercises and corrections, two definitions and, when asked, the
// fiche pictures of lessons 4 and 5 (and "FICHE 20") in the sub-folder "Fiches".
std::string creeCoursFictif(bool images = true);

void ecritFichier(const std::string& chemin, const std::string& texte);
std::string litFichier(const std::string& chemin);

} // namespace numtest
