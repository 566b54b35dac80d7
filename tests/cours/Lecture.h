#pragma once

#include <string>

namespace cours {

// The whole content of a file, as bytes ("" when it cannot be read).
std::string litFichier(const std::string& chemin);

} // namespace cours
