/*
 * Reads a whole file as raw bytes into a string; a file that cannot be opened gives an empty
 * string.
 */
#include "Lecture.h"

#include <fstream>
#include <sstream>

namespace cours {

std::string litFichier(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace cours
