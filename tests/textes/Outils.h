#pragma once

#include <string>
#include <vector>

namespace textestest {

// One key the interpretation engine can request, with the place-holder codes it passes.
struct CleAttendue {
    std::string cle;
    std::vector<std::string> codes;
};

// The key list shared by the checks (tests/textes/cles.txt).
std::vector<CleAttendue> clesAttendues();

std::string lireFichier(const std::string& chemin);
void ecrireFichier(const std::string& chemin, const std::string& octets);

// The "|XX" place-holder codes that a text contains, in order of appearance.
std::vector<std::string> codesPresents(const std::string& texte);

// The keys of the "_KEY" marker lines between "_DEBUT" and "_FIN" of a sectioned file.
std::vector<std::string> marqueurs(const std::string& octets);

// Runs a command line through the shell; its exit code (-1 when it did not exit normally).
int lancer(const std::string& commande);
bool programmeDisponible(const std::string& nom);

} // namespace textestest
