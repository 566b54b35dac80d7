/*
 * These are the file, key-list and process helpers the text tests share. The file helpers move
 * bytes unchanged in binary mode. clesAttendues reads tests/textes/cles.txt, and marqueurs lists
 * the section keys of a base. lancer and programmeDisponible run shell commands and report exit
 * codes, so tests can skip when a tool is missing.
 */
#include "Outils.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace textestest {

std::string lireFichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    // The helper throws instead of returning an empty string, so a missing base fails the test
    // loudly.
    if (!in) throw std::runtime_error("lecture impossible : " + chemin);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void ecrireFichier(const std::string& chemin, const std::string& octets) {
    // The file is opened in binary mode with truncation, so CR LF and cp1252 bytes are written as
    // given and replace any earlier content.
    std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
    out.write(octets.data(), static_cast<std::streamsize>(octets.size()));
}

std::vector<CleAttendue> clesAttendues() {
    std::istringstream in(lireFichier(NUM_SOURCE_DIR "/tests/textes/cles.txt"));
    std::vector<CleAttendue> cles;
    std::string ligne;
    while (std::getline(in, ligne)) {
        // Each line is "KEY;code code …"; blank lines and lines starting with "#" are skipped.
        if (ligne.empty() || ligne[0] == '#') continue;
        const auto p = ligne.find(';');
        CleAttendue c{ligne.substr(0, p), {}};
        // A line without ";" yields the key with no codes.
        std::istringstream codes(p == std::string::npos ? std::string() : ligne.substr(p + 1));
        std::string code;
        while (codes >> code)
            c.codes.push_back(code);
        cles.push_back(c);
    }
    return cles;
}

std::vector<std::string> codesPresents(const std::string& texte) {
    std::vector<std::string> codes;
    // The helper takes the two characters after each "|", whatever they are. "a|03 b|LE" gives
    // "03" and "LE", and a "|" at the end of the text gives an empty or one-character code.
    for (std::size_t p = texte.find('|'); p != std::string::npos; p = texte.find('|', p + 1))
        codes.push_back(texte.substr(p + 1, 2));
    return codes;
}

std::vector<std::string> marqueurs(const std::string& octets) {
    std::vector<std::string> cles;
    std::istringstream in(octets);
    std::string ligne;
    bool dedans = false;
    while (std::getline(in, ligne)) {
        // A CR is dropped so that CR LF bases compare like LF ones.
        if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
        if (ligne.ends_with("\\par")) ligne.resize(ligne.size() - 4); // a marker is its own paragraph
        if (ligne == "_DEBUT") {
            dedans = true;
        } else if (ligne == "_FIN") {
            dedans = false;
        } else if (dedans && !ligne.empty() && ligne[0] == '_') {
            cles.push_back(ligne.substr(1));
        }
    }
    return cles;
}

int lancer(const std::string& commande) {
    const int rc = std::system(commande.c_str());
    // system returns -1 when no shell could be run, and WIFEXITED is false when the command was
    // killed by a signal. Both cases give -1.
    return rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool programmeDisponible(const std::string& nom) {
    // "command -v" is a shell builtin, so it has to go through the shell.
    return lancer("command -v " + nom + " >/dev/null 2>&1") == 0;
}

} // namespace textestest
