#pragma once

#include <cstddef>
#include <limits>
#include <string>

namespace comp {

enum class Lecture {
    Absent,      // nothing by that name
    PasRegulier, // a folder, FIFO, device or socket: never read
    Illisible,   // there, but it could not be read (permissions, I/O error)
    Lue,
};

// Reads a whole file, at most `maximum` bytes, but only when it is a regular file: a FIFO would block
// the program until someone writes into it, and a device may never end. The file is opened without
// blocking and checked on the opened descriptor, so it cannot be swapped between the check and the read.
Lecture LitFichierRegulier(const std::string& chemin, std::string& contenu,
                           std::size_t maximum = std::numeric_limits<std::size_t>::max());

} // namespace comp
