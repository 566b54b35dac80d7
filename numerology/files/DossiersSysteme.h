#pragma once

#include <functional>
#include <string>
#include <vector>

namespace num {

struct EtatAppli;

// Where the start-up discovery takes its answers from; the real system by default, anything in tests.
struct SourcesSysteme {
    std::function<std::string()> dossierProgramme; // folder of the running program
    std::function<std::string()> dossierWindows;   // system configuration folder
    std::function<std::string()> dossierSysteme;   // system programs folder
    std::function<std::string()> dossierTemp;      // temporary folder
    // The default value of a key of the registry store under the machine root, "" when absent.
    std::function<std::string(const std::string& cle)> valeurRegistre;
    // The full path of the first of these programs found on the system, "" when none is.
    std::function<std::string(const std::vector<std::string>& noms)> chercheProgramme;
    // Whether the program may write into a folder; the user's own data folder for the program.
    std::function<bool(const std::string& dossier)> inscriptible;
    std::function<std::string()> dossierDonnees;
    // The user's documents folder.
    std::function<std::string()> dossierDocuments;
};

// The running system: /proc/self/exe, /etc, /usr/bin, $TMPDIR or /tmp, no registry, programs found
// along $PATH, $XDG_DATA_HOME/numerologie/ (~/.local/share/numerologie/) as the user's data folder.
SourcesSysteme SourcesPosix();

// A program of $PATH (or a path given whole) that exists and can be run; "" otherwise.
std::string ChercheProgramme(const std::vector<std::string>& noms, const std::string& path);

// Start-up discovery of the folders and of the two word processors used to open interpretation texts:
// first the App Paths entries of the registry store, then a word processor of the system (a full office
// word processor for ProgWord; a lighter rich-text editor, else the desktop's opener, for ProgWordPad).
// Also settles DossierDonnees (see ChoisitDossierDonnees).
void DossiersSysteme(EtatAppli& etat, const SourcesSysteme& sources);

// An installed program folder is read-only for its users: then the files the program writes go to
// the user's data folder (made when missing), else DossierDonnees stays empty; the charts go to the
// "Numérologie" folder of the user's documents (DossierThemes, made when first needed).
void ChoisitDossierDonnees(EtatAppli& etat, const SourcesSysteme& sources);

// The name of the charts folder in the user's documents.
inline constexpr const char* NomDossierThemes = "Numérologie";

// Makes the charts folder when it is missing, with a copy of the program folder's sample chart in it.
void PrepareDossierThemes(const EtatAppli& etat);

} // namespace num
