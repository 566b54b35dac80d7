#pragma once

#include <string>
#include <vector>

namespace plat {

// Starts programs without a shell in between: no word of a path or an argument is ever interpreted.
class Processus {
public:
    // Starts programme with the given arguments, detached. Returns false when it could not start.
    static bool lance(const std::string& programme, const std::vector<std::string>& arguments);
    // A command line as the desktop writes it: split on blanks, double quotes group words (no variables,
    // no redirections, no globbing). Returns false on an empty line or a failure to start.
    static bool lanceLigne(const std::string& ligne);
    static std::vector<std::string> decoupe(const std::string& ligne);
};

} // namespace plat
