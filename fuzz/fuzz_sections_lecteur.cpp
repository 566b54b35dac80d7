// The sections reader alone, on a text held in memory: the input's first byte chooses how the section
// is read (plain or scrambled, with or without header and trailer), the next line (at most 40 bytes) is
// the key, the rest the file. One reading per input and no file written, so that it reaches millions
// of runs.
#include "Commun.h"

#include "texts/LecteurSections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    if (taille == 0) return 0;
    const unsigned choix = donnees[0];
    const std::string_view octets(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
    const size_t fin = octets.find('\n');
    const bool avecCle = fin != std::string_view::npos && fin <= 40;
    const std::string cle(avecCle ? octets.substr(0, fin) : std::string_view());
    std::string texte(avecCle ? octets.substr(fin + 1) : octets);
    bool trouve = false;
    num::LecteurSections::SectionDuTexte(std::move(texte), choix & 1, cle, choix & 2, choix & 4, trouve);
    return 0;
}
