#pragma once

#include <string>
#include <vector>

namespace plat {

// Starts programs without a shell in between: no word of a path or an argument is ever interpreted.
class Processus {
public:
    // Starts programme with the given arguments, detached. Returns false when it could not start.
    static bool lance(const std::string& programme, const std::vector<std::string>& arguments);
    // Starts programme as lance does and watches it for up to attenteMs: false when it could not start or
    // ended in failure meanwhile (a program that cannot open a window, say); still running or ended well
    // (handed to a copy already running) is true.
    static bool ouvre(const std::string& programme, const std::vector<std::string>& arguments, int attenteMs);
    // A command line as the desktop writes it: split on blanks, double quotes group words (no variables,
    // no redirections, no globbing). Returns false on an empty line or a failure to start.
    static bool lanceLigne(const std::string& ligne);
    static std::vector<std::string> decoupe(const std::string& ligne);

private:
    static bool demarre(const std::string& programme, const std::vector<std::string>& arguments,
                        int attenteMs);
};

} // namespace plat
