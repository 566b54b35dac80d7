#pragma once

#include "files/VarianteNom.h"

#include <string>
#include <string_view>
#include <vector>

namespace num {

// The variants of a name kept beside a chart ("MartinPL.noms" beside "MartinPL.num"): UTF-8 text, one
// variant a line, its fields separated by tabs: "personne" or "société", the surname (company name), then
// up to six given names.
inline constexpr int MaxVariantes = 8;

struct LectureNoms {
    std::vector<VarianteNom> variantes; // what was valid, in order
    bool complet = true;                // false: reading stopped at a fault (or the file was not read)
    int ligne = 0;                      // the line at fault, 0 for the file as a whole
    std::string raison;                 // French, for the user
};

// Reads the text as far as it is valid: the lines before the first faulty one. Blank lines are skipped.
LectureNoms LitTexteNoms(std::string_view texte);

// Reads a file: only a regular file is opened, and no more than eight variants' worth of it. A missing
// file is complete and empty.
LectureNoms LitFichierNoms(const std::string& chemin);

// The text of a list; empty variants are left out.
std::string TexteNoms(const std::vector<VarianteNom>& variantes);

// Writes the file whole or not at all; false with the system's reason otherwise.
bool EcritFichierNoms(const std::string& chemin, const std::vector<VarianteNom>& variantes,
                      std::string& erreur);

// The file of the variants beside a chart file: its extension replaced by ".noms".
std::string CheminNoms(const std::string& cheminTheme);

} // namespace num
