#pragma once

#include "tests/support/TempHome.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// Runs the headless tool as a user would, from a shell.
namespace clitest {

struct Resultat {
    int code = -1;
    std::string sortie, erreurs;
};

inline std::string guillemets(const std::string& s) {
    std::string r = "'";
    for (const char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// Runs the tool with the given arguments (each quoted for the shell). A run that would hang is killed
// after a minute and reported with code -1.
inline Resultat lance(const std::vector<std::string>& args) {
    const std::string erreurs = numtest::makeTempDir("cli") + "stderr";
    // As from a terminal opened without a desktop session: no runtime folder.
    std::string ligne = "env -u XDG_RUNTIME_DIR timeout -s KILL 60 " +
                        guillemets(std::string(NUM_PROGRAM_DIR) + "numerologie");
    for (const auto& a : args)
        ligne += " " + guillemets(a);
    ligne += " 2>" + guillemets(erreurs);
    Resultat r;
    FILE* p = popen(ligne.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.sortie.append(buf, n);
    const int statut = pclose(p);
    r.code = WIFEXITED(statut) && WEXITSTATUS(statut) != 137 ? WEXITSTATUS(statut) : -1;
    std::ifstream f(erreurs);
    std::stringstream ss;
    ss << f.rdbuf();
    r.erreurs = ss.str();
    return r;
}

} // namespace clitest

using clitest::lance;
using clitest::Resultat;
