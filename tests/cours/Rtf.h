#pragma once

// Small helpers over the generated course files, for the tests only.

#include <string>
#include <vector>

namespace cours {

// The whole content of a file, as bytes ("" when it cannot be read).
std::string litFichier(const std::string& chemin);

// The plain cp1252 text of an RTF fragment: control words and groups dropped, \'hh decoded,
// \~ as a blank.
std::string texteRtf(const std::string& rtf);

// The plain text (cp1252) of every underlined run "{\ul ...}" of an RTF file.
std::vector<std::string> soulignes(const std::string& rtf);

} // namespace cours
