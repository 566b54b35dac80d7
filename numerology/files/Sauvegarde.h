#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;

inline constexpr int32_t OperationSauvegarde = 379;
inline constexpr int32_t OperationRestauration = 380;

// Ordinary files of a folder whose name ends with ".num" in any case, sorted by name.
std::vector<std::string> ListeFichiersNum(const std::string& dossier);

// The folder that stands for the backup drive when the user has chosen none: the one removable medium
// mounted for the user (under <media>/<user>/), else a folder of the home.
std::string DossierDisquetteAutomatique(const std::string& media, const std::string& utilisateur,
                                        const std::string& home);

// The folder in use for the backup drive, with a trailing "/": the user's choice, else the automatic one
// (taken from $USER and $HOME).
std::string DossierDisquette(const EtatAppli& etat);

// The removable media mounted for the user (under <media>/<utilisateur>/), sorted.
std::vector<std::string> SupportsAmovibles(const std::string& media, const std::string& utilisateur);

// What a backup takes: the chart files (and the names files beside them) of the charts folders, and the
// program's own files of its settings folders, from where they are in the home (or elsewhere).
struct SourcesSauvegarde {
    std::vector<std::string> dossiersThemes;  // the charts folder and the chart library's folders
    std::vector<std::string> dossiersReglages; // where the settings are kept
    std::string home;
    std::string media = "/media/"; // where removable media are mounted, per user
    std::string utilisateur;
    // The sources of the running program: its charts folder, the library's folders, its data folders.
    static SourcesSauvegarde De(const EtatAppli& etat);
};

// One file of a backup: where it is kept, and its path inside the backup folder.
struct ElementSauvegarde {
    std::string chemin;
    std::string relatif;
};

// The files a backup copies, each once. A file of the home keeps its path from the home
// ("Documents/Numérologie/a.num"); one outside the home is kept under DossierHorsHome.
std::vector<ElementSauvegarde> ContenuSauvegarde(const SourcesSauvegarde& sources);
inline constexpr const char* DossierHorsHome = "Hors du dossier personnel/";
// The folder the backup writes into, inside the backup folder (unless that is already its name), and the
// list of its files kept there: a restore puts back only what the list names.
inline constexpr const char* SousDossierSauvegarde = "Sauvegarde Numérologie";
inline constexpr const char* ListeSauvegarde = "Sauvegarde Numérologie.lst";

// Where a file of the backup goes back; "" when its path is not one a backup writes (absolute, "..").
std::string CheminRestaure(const std::string& relatif, const std::string& home);

// The copy of the backup window once it is confirmed. The backup folder is the one the user set, else
// the one removable medium mounted for the user (both announced as the backup drive), else a folder the
// user chooses. A backup copies the files of ContenuSauvegarde with their times; a restore puts back the
// files of the backup's list (or, from a backup without one, its chart files into the charts folder),
// asking before replacing a file newer than its copy. The end message counts the files copied. A failed
// copy shows the system's reason; OK tries the same file again, Cancel stops. titre is the window's
// caption, libelle the caption of its choice box; sablier(true/false) shows or removes the busy pointer.
// Returns true when every file was copied.
bool CopieFichiersNum(const EtatAppli& etat, plat::Dialogues& dialogues, const std::string& titre,
                      const std::string& libelle, const std::function<void(bool)>& sablier,
                      const SourcesSauvegarde& sources);

} // namespace num
