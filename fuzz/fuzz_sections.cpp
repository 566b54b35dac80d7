// A sectioned text file of any bytes and a key: the input's first line (at most 40 bytes) is the key,
// the rest the file, read plain and as a scrambled ".Ryy" file, with and without header and trailer.
// The properties: the index kept between calls, a fresh read and a read from memory agree. Slow (files
// on every input); the reader alone is fuzz_sections_lecteur.
#include "Commun.h"

#include "texts/LecteurSections.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const size_t fin = octets.find('\n');
    const bool avecCle = fin != std::string_view::npos && fin <= 40;
    const std::string cle(avecCle ? octets.substr(0, fin) : std::string_view());
    const std::string_view texte = avecCle ? octets.substr(fin + 1) : octets;

    const std::string& dossier = fuzz::Dossier();
    fuzz::Ecrit(dossier + "Base.Rtf", texte);
    fuzz::Ecrit(dossier + "Brouille.Ryy", texte);
    num::LecteurSections lecteur;
    for (const char* nom : {"Base.Rtf", "Brouille.Rtf"}) {
        for (int k = 0; k < 4; ++k) {
            const std::string a = lecteur.GetSection(dossier + nom, cle, k & 1, k & 2);
            // The index kept between calls gives what a fresh read gives.
            const std::string b = num::GetSection(dossier + nom, cle, k & 1, k & 2);
            fuzz::Exige(a == b, "lecture indexée et lecture simple identiques");
            bool trouve = false;
            const std::string c = num::LecteurSections::SectionDuTexte(
                std::string(texte), nom[0] == 'B' && nom[1] == 'r', cle, k & 1, k & 2, trouve);
            fuzz::Exige(a == c, "lecture du fichier et lecture en mémoire identiques");
        }
    }
    return 0;
}
