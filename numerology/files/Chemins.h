#pragma once

#include "platform/composants/EcritureFichier.h"

#include <string>

namespace num {

struct EtatAppli;

// Appends "/" unless the text is empty or already ends with it.
std::string AvecBarre(std::string chemin);

// The union/association study works on the second chart slot; every other study on the first.
bool SecondEmplacement(const EtatAppli& etat);

// Splits at the last "/" into folder (with the "/") and file name, stored in the slot in use.
void SepareChemin(EtatAppli& etat, const std::string& chemin);

bool FichierExiste(const std::string& chemin); // an ordinary file (or a link to one)
bool DossierExiste(const std::string& chemin);

// The one writer and the French system errors live in the platform's lowest layer.
using comp::RemplaceFichier;
using comp::TexteErreurSysteme;

} // namespace num
