// The registry store file of any bytes: every key and value read, one change written and undone; the
// store must read back as it was, and what was written must read back.
#include "Commun.h"

#include "platform/composants/Registre.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string& dossier = fuzz::Dossier();
    const std::string fichier = dossier + "registre.ini";
    fuzz::Ecrit(fichier, std::string_view(reinterpret_cast<const char*>(donnees), taille));

    comp::Registre registre(fichier);
    const std::vector<comp::Registre::Section> avant = registre.contenu();
    for (const auto& s : avant) {
        fuzz::Exige(registre.cleExiste(s.cle), "clé lue présente");
        for (const auto& [nom, valeur] : s.valeurs)
            fuzz::Exige(registre.lireValeur(s.cle, nom).has_value(), "valeur lue présente");
        (void)registre.sousCles(s.cle);
        (void)registre.casseEnregistree(s.cle);
    }

    // Names and values of any bytes survive a write.
    const std::string cle = "HKEY_CURRENT_USER\\Essai fuzz\\x";
    const std::string nom(reinterpret_cast<const char*>(donnees), std::min<size_t>(taille, 16));
    const std::string valeur(reinterpret_cast<const char*>(donnees), std::min<size_t>(taille, 64));
    const bool existait = registre.cleExiste("HKEY_CURRENT_USER\\Essai fuzz");
    fuzz::Exige(registre.ecrireValeur(cle, nom, valeur), "écriture d'une valeur");
    fuzz::Exige(registre.lireValeur(cle, nom) == valeur, "valeur écrite relue");
    if (!existait) {
        fuzz::Exige(registre.supprimerCle("HKEY_CURRENT_USER\\Essai fuzz"), "suppression de la clé");
        const std::vector<comp::Registre::Section> apres = registre.contenu();
        fuzz::Exige(apres.size() == avant.size(), "autant de clés après");
        for (size_t i = 0; i < apres.size(); ++i)
            fuzz::Exige(apres[i].cle == avant[i].cle && apres[i].valeurs == avant[i].valeurs,
                        "clés relues identiques");
    }
    return 0;
}
