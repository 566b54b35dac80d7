// The sections reader alone, on a text held in memory: the input's first line (at most 40 bytes) is the
// key, the rest the file, read plain and scrambled, with and without header and trailer. No file is
// written, so that it reaches millions of runs.
#include "Commun.h"

#include "texts/LecteurSections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const size_t fin = octets.find('\n');
    const bool avecCle = fin != std::string_view::npos && fin <= 40;
    const std::string cle(avecCle ? octets.substr(0, fin) : std::string_view());
    const std::string texte(avecCle ? octets.substr(fin + 1) : octets);
    for (const bool brouille : {false, true}) {
        for (int k = 0; k < 4; ++k) {
            bool trouve = false;
            num::LecteurSections::SectionDuTexte(texte, brouille, cle, k & 1, k & 2, trouve);
        }
    }
    return 0;
}
