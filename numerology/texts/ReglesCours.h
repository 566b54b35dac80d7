#pragma once

// The rules of the course window that do not need a window: what a tab loads for a lesson, the names of
// the sections and fiche pictures, the clean-up of an underlined word and of its definition.

#include <cstdint>
#include <filesystem>
#include <string>

namespace num {

inline constexpr int NombreLecons = 17;

// Tabs of the course window, numbered from 1 as the tab strip shows them.
enum OngletCours : int { OngletPresentation = 1, OngletLecon, OngletFiches, OngletExercices, OngletCorriges };

// What the lesson change does on one tab.
struct ChargementOnglet {
    bool charge = false;     // false: the tab keeps what it shows
    std::string titre;       // the frame's caption, after the author's name
    std::string fichier;     // the course file, in the program folder
    std::string cle;         // the section; empty: the whole file
    int16_t fiche = 0;       // Fiches tab: the fiche to show, 1 to 3
    int16_t optionFiche = 0; // Fiches tab: the fiche option the window must select (1 to 3), 0: none
};

// The lesson change on tab `onglet` for `lecon`, when the tab shows `ancienne` (0: nothing yet). On the
// Fiches tab, `ficheChoisie` is the selected option and `ficheMontree` the fiche on screen; a later lesson
// opens on its first fiche and an earlier one on its last, so that stepping back reads backwards.
ChargementOnglet PrepareOnglet(int onglet, int lecon, int ancienne, int ficheChoisie, int ficheMontree,
                               bool presentationPleine);

// "Numérologie Luc-Armand Rolavin,  " followed by the title (UTF-8).
std::string LegendeCadre(const std::string& titre);

// A number on two digits ("07").
std::string DeuxChiffres(int n);

// The name of a fiche's picture, numbered over the whole course: lesson 7, fiche 2 -> "FICHE 20".
std::string NomImageFiche(int lecon, int fiche);

// The picture file of a fiche: in the sub-folder "Fiches" with the extension of the first file listed
// there, else in the program folder with ".Bmp". Empty when there is no such file.
std::filesystem::path CheminImageFiche(const std::filesystem::path& dossierAppli, const std::string& nom);

// An underlined word as it is looked up: one leading and one trailing sign of punctuation removed.
std::string MotSouligne(std::string mot);

// A definition as a tool tip shows it: one final line end dropped, the other line ends as " / ".
std::string TexteInfoBulle(std::string definition);

} // namespace num
