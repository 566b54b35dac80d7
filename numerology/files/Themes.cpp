#include "files/Themes.h"

#include "files/Chemins.h"
#include "files/CodecTheme.h"
#include "files/DossiersSysteme.h"
#include "files/EtatAppli.h"
#include "files/NomDeFichier.h"
#include "files/ParamPerso.h"
#include "platform/Dialogues.h"

#include <sys/stat.h>
#include <unistd.h>

namespace num {
namespace {

const char* const FiltreNum = "Fichier Numérologie (*.num)|*.num";

bool existe(const std::string& chemin) {
    struct stat st {};
    return ::lstat(chemin.c_str(), &st) == 0;
}

} // namespace

bool DossierInscriptible(const std::string& dossier) {
    return ::access(dossier.c_str(), W_OK | X_OK) == 0;
}

void EnregistreTheme(EtatAppli& etat, FicheTheme& fiche, int16_t& dialogue, int16_t& ok,
                     plat::Dialogues& dialogues,
                     const std::function<bool(const std::string&)>& inscriptible) {
    ok = -1;
    const bool second = SecondEmplacement(etat);
    std::string nom = NomDeFichier(fiche, 1, ".num");
    std::string dossier = second ? etat.DossierTheme2 : etat.DossierTheme;
    // A remembered folder that is gone (medium removed, folder deleted) gives the charts folder.
    if (!DossierExiste(dossier)) dossier = DossierThemesDefaut(etat);
    // One that cannot be written (the installed program folder) would only fail: the user chooses where
    // the chart goes, starting from the charts folder.
    if (!inscriptible(dossier)) {
        dossier = DossierThemesDefaut(etat);
        dialogue = -1;
    }
    if (dossier == etat.DossierThemes) PrepareDossierThemes(etat);

    if (dialogue == 0 && existe(dossier + nom)) {
        const int r =
            dialogues.message("Le fichier " + dossier + nom + " existe déjà.\nVoulez-vous le remplacer ?",
                              plat::BtnOuiNonAnnuler, "");
        if (r == plat::RepAnnuler) {
            ok = 0;
            return;
        }
        if (r == plat::RepNon) {
            nom = NomDeFichier(fiche, 99, ".num");
            dialogue = -1;
        }
    }
    if (dialogue != 0) {
        plat::DemandeFichier d;
        d.titre = "Enregistrer Sous..";
        d.filtre = FiltreNum;
        d.indexFiltre = 0;
        d.drapeaux = 0x200806;
        d.dossier = dossier;
        d.fichier = nom;
        std::string chemin;
        if (!dialogues.enregistrerFichier(d, chemin)) {
            ok = 0;
            return;
        }
        const size_t p = chemin.rfind('/');
        dossier = p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
        nom = p == std::string::npos ? chemin : chemin.substr(p + 1);
        if (nom.find('.') == std::string::npos) nom += ".num";
    }

    ParamPerso(etat, -1);

    const int16_t avant = fiche.Enregistre;
    fiche.Enregistre = -1;
    std::string erreur;
    const bool ecrit = !nom.empty() && RemplaceFichier(dossier + nom, EncodeTheme(fiche), erreur);
    if (!ecrit) {
        fiche.Enregistre = avant;
        ok = 0;
        dialogues.message("Le fichier " + dossier + nom + " n'a pas pu être enregistré.\n" + erreur,
                          plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    if (second) {
        etat.FichierTheme2 = nom;
        etat.DossierTheme2 = dossier;
    } else {
        etat.FichierTheme = nom;
        etat.DossierTheme = dossier;
    }
}

void ChoisitTheme(EtatAppli& etat, int16_t& ok, plat::Dialogues& dialogues) {
    ok = -1;
    const bool second = etat.SecondIntervenant != 0;
    plat::DemandeFichier d;
    d.titre = second ? "Nom fichier du 2me intervenant (Annuler si Nouveau)" : "Sélectionner un fichier";
    d.filtre = FiltreNum;
    d.indexFiltre = 0;
    d.drapeaux = 0x201804;
    if (etat.FichierTheme.empty()) etat.FichierTheme = "*.num";
    d.dossier = second ? etat.DossierTheme2 : etat.DossierTheme;
    d.fichier = second ? etat.FichierTheme2 : etat.FichierTheme;
    if (d.dossier == etat.DossierThemes) PrepareDossierThemes(etat);
    std::string chemin;
    if (!dialogues.ouvrirFichier(d, chemin)) {
        ok = 0;
        return;
    }
    SepareChemin(etat, chemin);
}

bool LitTheme(const std::string& chemin, FicheTheme& fiche) {
    struct stat st {};
    if (::stat(chemin.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    FicheTheme lue = fiche;
    if (!LitFichierTheme(chemin, lue)) return false;
    fiche = lue;
    return true;
}

bool ChargeTheme(EtatAppli& etat) {
    if (etat.FichierTheme.empty()) return false;
    const std::string chemin = etat.DossierTheme + etat.FichierTheme;
    if (!FichierExiste(chemin)) return false;
    const std::string dossier = etat.DossierTheme;
    ParamPerso(etat, -1);
    etat.DossierTheme = dossier;
    return LitTheme(chemin, etat.ThemeCourant);
}

} // namespace num
