#pragma once

// Runs the headless tool `numerologie` of the program folder (NUM_PROGRAM_DIR of the test program), as
// from a terminal opened without a desktop session.

#include "tests/support/TempHome.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace numtest {

struct Resultat {
    int code = -1;
    std::string sortie, erreurs;
};

namespace detail {

inline std::string guillemets(const std::string& s) {
    std::string r = "'";
    for (const char c : s)
        r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

} // namespace detail

inline Resultat lanceOutil(const std::vector<std::string>& args) {
    const std::string erreurs = makeTempDir("cli") + "stderr";
    std::string ligne =
        "env -u XDG_RUNTIME_DIR " + detail::guillemets(std::string(NUM_PROGRAM_DIR) + "numerologie");
    for (const auto& a : args)
        ligne += " " + detail::guillemets(a);
    ligne += " 2>" + detail::guillemets(erreurs);
    Resultat r;
    FILE* p = popen(ligne.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        r.sortie.append(buf, n);
    const int statut = pclose(p);
    r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    std::ifstream f(erreurs);
    std::stringstream ss;
    ss << f.rdbuf();
    r.erreurs = ss.str();
    return r;
}

} // namespace numtest
