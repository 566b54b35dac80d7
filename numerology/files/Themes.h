#pragma once

#include "calc/FicheTheme.h"

#include <cstdint>
#include <functional>
#include <string>

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;

// Whether this user may make files in a folder.
bool DossierInscriptible(const std::string& dossier);

// Saves a chart. Without the dialog (dialogue = 0) it goes under the proposed name in the remembered
// folder of the slot in use, asking before replacing a file; refusing to replace goes on with the save
// dialog and a longer proposed name (dialogue then becomes -1). ok = -1 once the chart is on disk; ok = 0
// when the user cancelled or the write failed (the user is told why, and the record keeps its saved flag
// as it was). The file is replaced whole or not at all. A folder the program cannot write into (a chart of
// the installed program folder) is never written to: the save dialog opens in the charts folder instead.
void EnregistreTheme(EtatAppli& etat, FicheTheme& fiche, int16_t& dialogue, int16_t& ok,
                     plat::Dialogues& dialogues,
                     const std::function<bool(const std::string&)>& inscriptible = DossierInscriptible);

// The open dialog; on success the chosen file becomes the remembered one of the slot in use. ok = 0 when
// cancelled.
void ChoisitTheme(EtatAppli& etat, int16_t& ok, plat::Dialogues& dialogues);

// Reads the remembered chart file of the first slot into the current chart, after saving the settings.
// Returns true when a record was read.
bool ChargeTheme(EtatAppli& etat);

// Reads one chart file into fiche, nothing else, through the chart check: only a regular file holding one
// record the entry window would take is read. Anything else leaves fiche as it was, gives false and, when
// raison is given, says why in French.
bool LitTheme(const std::string& chemin, FicheTheme& fiche, std::string* raison = nullptr);

// What the user reads when a file is no chart: "Le thème CHEMIN ne peut pas être lu : RAISON."
std::string MessageThemeIllisible(const std::string& chemin, const std::string& raison);

// Whether a chart is worth a file: a name, and nothing the entry window would refuse.
bool ThemeValide(const FicheTheme& fiche);

// Whether the current chart holds a person or company typed or changed since it was last read from or
// written to a file (its kind of chart, names or birth date differ). The kind of calculation and the
// reference date are choices of the moment, not the client's data; a chart not worth a file holds
// nothing to lose.
bool ThemeNonEnregistre(const EtatAppli& etat);

} // namespace num
