#pragma once

#include <functional>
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

// The text of a system error number, as the system gives it.
std::string TexteErreurSysteme(int numero);

// Replaces chemin as a whole or not at all: ecrire() fills a temporary file of the same folder, which is
// then flushed to disk and renamed over chemin. On failure chemin is untouched, the temporary file is
// removed and erreur holds the system's reason. A save killed before its rename leaves the old file
// whole and a hidden temporary beside it, which a later save of the same file removes.
bool RemplaceFichier(const std::string& chemin,
                     const std::function<bool(const std::string& temporaire)>& ecrire, std::string& erreur);

// The same for a file whose whole content is given.
bool RemplaceFichier(const std::string& chemin, const std::string& contenu, std::string& erreur);

} // namespace num
