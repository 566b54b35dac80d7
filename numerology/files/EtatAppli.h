#pragma once

#include "calc/AnneesDeVie.h"
#include "calc/FicheTheme.h"

#include <cstdint>
#include <string>

namespace num {

// Title of the application's message boxes.
inline constexpr const char* TitreAppli = "Numérologie LAR";

// Developer values of the command line (CodeCommande): the entry window starts filled with a sample;
// the course window shows its hidden command. No ordinary command line (a chart path, nothing) gives them.
inline constexpr int16_t CodeSaisieExemple = 31415;
inline constexpr int16_t CodeCoursCache = -27182;

// The program-wide values of the numerology application. One object, owned by main() and handed by
// reference to whatever needs it. Paths use "/" and folders end with "/".
struct EtatAppli {
    // Charts
    FicheTheme ThemeCourant;
    FicheTheme ThemeSecond;
    FicheTheme ThemeSaisie;
    // The current chart as last read from or written to a file: what it is compared with to tell
    // whether it holds anything unsaved.
    FicheTheme ThemeSurDisque;

    // Studies and output
    int16_t EtudeCourante = 0;  // 0 none, 1 natal, 2 year, 3 letter cycles, 4 year by year, 5 union, 6 month,
                                // 7 life line, 10 texts
    int16_t Sortie = 0;         // 0 nothing drawn yet, 1 screen, 2 printer, 3 interpretation export
    int32_t OperationCopie = 0; // 379 backup, 380 restore
    // The years of the life line chosen in the year-range window (the chart file has no room for them).
    PlageVie PlageVieChoisie;

    // Flags (-1 true, 0 false)
    int16_t Annule = 0;
    int16_t Remplissage = 0;
    int16_t NouvelleSaisie = 0;
    int16_t SecondIntervenant = 0;
    int16_t SaisieSimplifiee = 0;
    int16_t AnnulationDemandee = 0;

    // Command line
    std::string LigneCommande;
    int16_t CodeCommande = 0;

    // Folders and programs
    std::string DossierAppli;
    // Where the program writes its own files (settings, Dernier.Num, Temp.RTF, the lesson-title cache,
    // new charts) when that cannot be the program folder; empty: the program folder.
    std::string DossierDonnees;
    // The default folder of the charts: the program folder, or, when that cannot be written, a visible
    // folder of the user's documents, made (with a copy of the sample chart) when first needed.
    std::string DossierThemes;
    std::string DossierWindows;
    std::string DossierSysteme;
    std::string DossierTemp;
    std::string DossierTheme;
    std::string FichierTheme;
    std::string DossierTheme2;
    std::string FichierTheme2;
    std::string ProgWordPad;
    std::string ProgWord;

    // Personal settings (Perso1.Dat)
    std::string Police = "Courier";
    // Colours as the settings file stores them: 0x00BBGGRR (red in the low byte).
    int32_t Couleur[4] = {0x808080, 0x000000, 0x0000FF, 0xFF0000};
    int16_t LeconCourante = 1;
    int16_t EtudeCourte = 0;

    // The real folder that stands for the backup drive "A:\"; empty: chosen afresh at each backup (the
    // one removable medium mounted for the user, else a folder of the home). Kept in Sauvegarde.Dat.
    std::string DossierDisquette;

    // The maker's support address shown by the about box.
    std::string AdresseSupport = "assistance@numerologie-lar.example";
};

// The folder the program's own files are written to (and read back from).
inline const std::string& DossierEcriture(const EtatAppli& etat) {
    return etat.DossierDonnees.empty() ? etat.DossierAppli : etat.DossierDonnees;
}

// The folder charts go to and are looked for in when none is remembered.
inline const std::string& DossierThemesDefaut(const EtatAppli& etat) {
    return etat.DossierThemes.empty() ? etat.DossierAppli : etat.DossierThemes;
}

} // namespace num
