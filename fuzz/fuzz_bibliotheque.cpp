// The chart library's inputs of any bytes: a file read and computed as the list reads it, the filter as
// typed, and the list of added folders.
#include "Commun.h"

#include "files/Bibliotheque.h"

#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string octets(reinterpret_cast<const char*>(donnees), taille);
    const std::string theme = fuzz::Dossier() + "x.num", liste = fuzz::Dossier() + "Bibliotheque.Dat";
    fuzz::Ecrit(theme, octets);
    fuzz::Ecrit(liste, octets);

    const num::FicheBibliotheque f = num::LitFicheBibliotheque(theme, num::DateCalc{13, 12, 2026});
    fuzz::Exige(f.lisible == f.raison.empty(), "une raison pour chaque fichier refusé, et seulement pour eux");
    const num::FiltreBibliotheque filtre(octets);
    (void)filtre.accepte(f);

    std::set<std::string> vus;
    for (const std::string& d : num::LitDossiersBibliotheque(liste)) {
        fuzz::Exige(!d.empty() && d.back() == '/', "dossier terminé par /");
        fuzz::Exige(vus.insert(d).second, "dossier répété");
    }
    return 0;
}
