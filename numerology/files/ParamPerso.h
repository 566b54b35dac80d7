#pragma once

#include <cstdint>

namespace num {

struct EtatAppli;

// Reads (ecrire = 0) or writes (otherwise) the personal settings Perso1.Dat of the program folder, and
// the backup folder kept in Sauvegarde.Dat. Writing also leaves a copy of the current chart in
// Dernier.Num. Both files are replaced whole; failures are ignored, as a missing or damaged settings file
// only costs the defaults.
void ParamPerso(EtatAppli& etat, int16_t ecrire);

} // namespace num
