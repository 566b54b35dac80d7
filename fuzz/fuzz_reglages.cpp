// Perso1.Dat and Sauvegarde.Dat of any bytes (the input holds both, cut at the first "\xFF\xFE"): read,
// written back, read again: the settings must come back exactly as they were read.
#include "Commun.h"

#include "files/EtatAppli.h"
#include "files/ParamPerso.h"

namespace {

bool memes(const num::EtatAppli& a, const num::EtatAppli& b) {
    for (int k = 0; k < 4; ++k)
        if (a.Couleur[k] != b.Couleur[k]) return false;
    return a.DossierTheme == b.DossierTheme && a.FichierTheme == b.FichierTheme && a.Police == b.Police &&
           a.DossierTheme2 == b.DossierTheme2 && a.FichierTheme2 == b.FichierTheme2 &&
           a.LeconCourante == b.LeconCourante && a.EtudeCourte == b.EtudeCourte &&
           a.DossierDisquette == b.DossierDisquette;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const std::string_view octets(reinterpret_cast<const char*>(donnees), taille);
    const size_t coupure = octets.find("\xFF\xFE");
    const std::string& dossier = fuzz::Dossier();
    fuzz::Ecrit(dossier + "Perso1.Dat", octets.substr(0, coupure));
    fuzz::Ecrit(dossier + "Sauvegarde.Dat",
                coupure == std::string_view::npos ? std::string_view() : octets.substr(coupure + 2));

    num::EtatAppli lu;
    lu.DossierAppli = dossier;
    num::ParamPerso(lu, 0);
    num::ParamPerso(lu, -1);
    num::EtatAppli relu;
    relu.DossierAppli = dossier;
    num::ParamPerso(relu, 0);
    fuzz::Exige(memes(lu, relu), "réglages relus identiques");
    return 0;
}
