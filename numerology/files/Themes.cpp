/*
 * Saves, opens and loads chart files through the user's dialogs, and tells whether the current
 * chart differs from the one on disk. Each slot has a remembered folder and file name,
 * DossierTheme/FichierTheme for the first and DossierTheme2/FichierTheme2 for the second.
 * EnregistreTheme and ChoisitTheme set these; ChargeTheme reads the first slot's file.
 * EnregistreTheme and ChargeTheme set ThemeSurDisque, a copy of the chart as last read or written
 * that ThemeNonEnregistre compares the current chart against.
 */
#include "files/Themes.h"

#include "calc/NomComplet.h"
#include "files/Chemins.h"
#include "files/CodecTheme.h"
#include "files/ControleTheme.h"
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
    // lstat does not follow links, so even a link to nothing counts as an existing file and brings
    // up the replace question.
    return ::lstat(chemin.c_str(), &st) == 0;
}

} // namespace

bool DossierInscriptible(const std::string& dossier) {
    // Both write and search rights on the folder are needed to make a file in it.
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

    // The replace question only comes in the quiet save; the save dialog does its own asking.
    if (dialogue == 0 && existe(dossier + nom)) {
        const int r =
            dialogues.message("Le fichier " + dossier + nom + " existe déjà.\nVoulez-vous le remplacer ?",
                              plat::BtnOuiNonAnnuler, "");
        if (r == plat::RepAnnuler) {
            ok = 0;
            return;
        }
        if (r == plat::RepNon) {
            // Refusing to replace proposes the longer name and goes on through the save dialog
            // rather than overwriting.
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
        // The chosen path is split at its last "/" into the folder, kept with its "/", and the
        // file name.
        dossier = p == std::string::npos ? std::string() : chemin.substr(0, p + 1);
        nom = p == std::string::npos ? chemin : chemin.substr(p + 1);
        // ".num" is added only to a name with no dot at all; a name such as "a.b" keeps its own
        // extension.
        if (nom.find('.') == std::string::npos) nom += ".num";
    }

    // The settings are written before the chart; as ParamPerso documents, this also leaves a copy
    // of the current chart in Dernier.Num.
    ParamPerso(etat, -1);

    const int16_t avant = fiche.Enregistre;
    // The saved flag is set before encoding so the file holds it, and it is put back to its
    // previous value if the write fails.
    fiche.Enregistre = -1;
    std::string erreur;
    // An empty name, which a chosen path ending in "/" gives, counts as a failed write.
    const bool ecrit = !nom.empty() && RemplaceFichier(dossier + nom, EncodeTheme(fiche), erreur);
    if (!ecrit) {
        fiche.Enregistre = avant;
        ok = 0;
        dialogues.message("Le fichier " + dossier + nom + " n'a pas pu être enregistré.\n" + erreur,
                          plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    // The entry of a second person saves that person, not the current chart.
    if (etat.SecondIntervenant == 0) etat.ThemeSurDisque = fiche;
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
    // An empty remembered name becomes the "*.num" pattern offered in the dialog.
    if (etat.FichierTheme.empty()) etat.FichierTheme = "*.num";
    d.dossier = second ? etat.DossierTheme2 : etat.DossierTheme;
    d.fichier = second ? etat.FichierTheme2 : etat.FichierTheme;
    if (d.dossier == etat.DossierThemes) PrepareDossierThemes(etat);
    std::string chemin;
    if (!dialogues.ouvrirFichier(d, chemin)) {
        ok = 0;
        return;
    }
    // On success ok stays -1 and SepareChemin takes the chosen path.
    SepareChemin(etat, chemin);
}

bool LitTheme(const std::string& chemin, FicheTheme& fiche, std::string* raison) {
    LectureTheme l = LitThemeControle(chemin);
    if (l.etat != EtatLecture::Lu) {
        // The reason is moved out only when the caller asked for it; fiche is left as it was.
        if (raison) *raison = std::move(l.raison);
        return false;
    }
    fiche = l.fiche;
    return true;
}

std::string MessageThemeIllisible(const std::string& chemin, const std::string& raison) {
    return "Le thème " + chemin + " ne peut pas être lu\u00a0: " + raison + ".";
}

bool ThemeValide(const FicheTheme& fiche) {
    return !NomComplet(0, fiche).empty() && !RefusTheme(fiche);
}

bool ThemeNonEnregistre(const EtatAppli& etat) {
    const FicheTheme& a = etat.ThemeCourant;
    const FicheTheme& b = etat.ThemeSurDisque;
    if (!ThemeValide(a)) return false;
    const bool societe = a.Genre == GenreSociete;
    // A change between company and person counts as a change on its own.
    if (societe != (b.Genre == GenreSociete)) return true;
    if (a.JourNaiss != b.JourNaiss || a.MoisNaiss != b.MoisNaiss || a.AnneeNaiss != b.AnneeNaiss) return true;
    // A company chart compares only its first name; a person's chart compares all names, trimmed
    // by NomRogne.
    const std::size_t noms = societe ? 1 : a.Noms.size();
    for (std::size_t k = 0; k < noms; ++k)
        if (NomRogne(a.Noms[k]) != NomRogne(b.Noms[k])) return true;
    return false;
}

bool ChargeTheme(EtatAppli& etat) {
    if (etat.FichierTheme.empty()) return false;
    const std::string chemin = etat.DossierTheme + etat.FichierTheme;
    if (!FichierExiste(chemin)) return false;
    const std::string dossier = etat.DossierTheme;
    // The folder is kept aside and put back after the settings write, so it stays the folder this
    // chart is read from.
    ParamPerso(etat, -1);
    etat.DossierTheme = dossier;
    if (!LitTheme(chemin, etat.ThemeCourant)) return false;
    // The copy on disk is set only after a successful read, so a failed load leaves the
    // unsaved-changes check unchanged.
    etat.ThemeSurDisque = etat.ThemeCourant;
    return true;
}

} // namespace num
