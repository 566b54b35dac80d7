#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace genrtf {

// A fault in a source file, with the place it was found ("file:line").
class ErreurSource : public std::runtime_error {
public:
    ErreurSource(const std::string& lieu, const std::string& message)
        : std::runtime_error(lieu + ": " + message) {}
};

struct Paragraphe {
    enum class Genre { Normal, Titre, Intertitre, Exemple, Puce, Filet };
    Genre genre = Genre::Normal;
    std::string texte; // UTF-8 markup; '\n' marks a forced line break
    std::string lieu;
};

struct Section {
    std::string cle; // empty for a whole document
    std::vector<Paragraphe> paragraphes;
    std::string lieu;
};

struct FichierSource {
    std::string nom;
    std::string contenu; // UTF-8
};

enum class Decoupage {
    Sections,      // "@@ KEY" lines start sections; lines before the first are comments
    DocumentEntier // no sections: the whole file is one body
};

// Cuts the sources into sections. With `court`, a "~~" line ends what a section keeps (the short
// texts are the opening of the full ones); otherwise it only separates paragraphs.
std::vector<Section> lireSources(const std::vector<FichierSource>& fichiers, Decoupage decoupage, bool court);

} // namespace genrtf
