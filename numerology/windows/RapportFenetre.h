#pragma once

#include <string>

namespace plat {
class Dialogues;
}

namespace num {

class Interpret;
class LecteurSections;
struct EtatAppli;

// "Rapport client...": asks where to write the report of the text the engine last generated (PDF, or
// ODT when the name ends in ".odt"), then writes it. Returns the file written, "" when cancelled or when
// it could not be written (a message then says so).
std::string DemandeRapportClient(const EtatAppli& etat, plat::Dialogues& dialogues, const Interpret& moteur,
                                 LecteurSections& lecteur);

} // namespace num
