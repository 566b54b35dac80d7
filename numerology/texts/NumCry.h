#pragma once

// The line scrambler of the ".Ryy" text files, and the scrambling of a whole sectioned file.
// Qt-free. Texts are cp1252 bytes.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace num {

// Scrambles (encode true) or unscrambles one line. Encoding picks a random key character.
std::string CryLine(const std::string& texte, bool encode);
std::string CryLine(const std::string& texte, bool encode, std::mt19937& alea);

// A marker line the scrambler could not split cleanly: control words inside the marker itself.
struct LigneRejetee {
    std::string ligne;
    std::string nettoyee;
};

// Copies a sectioned text file line by line, scrambling the text between the "_DEBUT" and "_FIN"
// markers. Marker lines are split into (text before, marker, text after) and the marker stays plain.
// Rejected marker lines are left out and listed in `rejets`. Lines end with CR LF.
std::string CrypteTexte(const std::string& source, std::vector<LigneRejetee>& rejets, std::mt19937& alea);

// The scrambling tool's file step: `nom` (e.g. "Lecons.Rtf") is read from `dossier`, or from its
// sub-folder "Fichiers RTF" when it is not there, and written to `dossier` as the name up to ".RTF"
// followed by ".Ryy". Returns false when the source cannot be read or the output cannot be written.
bool CrypteFichier(const std::filesystem::path& dossier, const std::string& nom,
                   std::vector<LigneRejetee>& rejets);

} // namespace num
