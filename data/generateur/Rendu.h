#pragma once

#include "Sources.h"

#include <string>
#include <vector>

namespace genrtf {

// The header of every generated RTF file: font and colour tables, the styles, the default paragraph.
// One string per line; none contains "_".
std::vector<std::string> enteteRtf();

// One paragraph as a single RTF line (cp1252 bytes, \'hh escapes, no "_" left bare).
std::string paragrapheRtf(const Paragraphe& p);

// One paragraph as plain cp1252 lines (a forced break starts a new line).
std::vector<std::string> paragrapheTexte(const Paragraphe& p);

// Whole files, cp1252 with CR LF line ends.
// A sectioned RTF base: header, "_DEBUT", one "_KEY" marker line per section, "_FIN", "}".
std::string baseRtf(const std::vector<Section>& sections);
// One RTF document without markers.
std::string documentRtf(const Section& corps);
// A sectioned plain-text file: "_KEY" lines, each followed by its paragraphs, one per line.
std::string baseTexte(const std::vector<Section>& sections);

} // namespace genrtf
