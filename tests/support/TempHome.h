#pragma once

#include <string>

namespace numtest {

// Points HOME and the XDG folders at a fresh temporary folder, so no test touches the user's files.
// Returns that folder (with a trailing "/"). Called once by the test mains.
std::string installTempHome();

// The temporary home made by installTempHome().
const std::string& tempHome();

// A new empty folder under the temporary home, with a trailing "/".
std::string makeTempDir(const std::string& prefix = "t");

// The whole content of a file, empty when it cannot be read.
std::string contenuFichier(const std::string& chemin);

} // namespace numtest
