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

// The copy of the backup window once it is confirmed: asks for the medium, copies every chart file from
// the program folder to the medium (backup) or back (restore), replacing files of the same name, and
// reports "fichiers copiés". A failed copy shows the system's reason; OK tries the same file again,
// Cancel stops. titre is the window's caption, libelle the caption of its choice box; sablier(true/false)
// shows or removes the busy pointer. Returns true when every file was copied.
bool CopieFichiersNum(const EtatAppli& etat, plat::Dialogues& dialogues, const std::string& titre,
                      const std::string& libelle, const std::function<void(bool)>& sablier);

} // namespace num
