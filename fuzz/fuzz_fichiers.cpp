// Fichiers.Dat of any bytes: read, the language step (detection, binding through an empty registry
// store), written back and read again: the 101 entries must come back unchanged.
#include "Commun.h"

#include "platform/composants/Composants.h"
#include "platform/composants/Registre.h"
#include "tools/OutilsBas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string& dossier = fuzz::Dossier();
    fuzz::Ecrit(dossier + "Fichiers.Dat", std::string_view(reinterpret_cast<const char*>(donnees), taille));

    const comp::Registre registre(dossier + "registre.ini");
    comp::Composants composants(registre);
    OutilsBas outils(composants);
    outils.setDossierAppli(dossier);
    fuzz::Exige(outils.setFichiers(false), "lecture de Fichiers.Dat");
    outils.choixLangue();
    (void)outils.codeLangue();

    fuzz::Exige(outils.setFichiers(true), "écriture de Fichiers.Dat");
    OutilsBas relu(composants);
    relu.setDossierAppli(dossier);
    fuzz::Exige(relu.setFichiers(false), "relecture de Fichiers.Dat");
    fuzz::Exige(relu.reglages() == outils.reglages(), "entrées relues identiques");
    return 0;
}
