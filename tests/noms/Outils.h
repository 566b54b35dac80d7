#pragma once

#include <string>
#include <vector>

namespace numtest {

struct Resultat {
    int code = -1;
    std::string sortie, erreurs;
};

// Runs the headless tool of the program folder with these arguments.
Resultat lanceOutil(const std::vector<std::string>& args);

} // namespace numtest
