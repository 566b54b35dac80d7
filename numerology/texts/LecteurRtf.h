#pragma once

// Reads RTF as word processors write it and reports the document to a SortieRtf. Qt-free, so that it
// can be fuzzed. Malformed input never makes it crash or loop: unbalanced braces, deep nesting, huge
// numbers, bad hex and binary garbage are read as well as they can be.

#include "texts/SortieRtf.h"

#include <string_view>

namespace num {

// True when the text starts (after blanks) with "{\rtf".
bool EstRtf(std::string_view texte);

// Reads the whole RTF text and reports it to `sortie`.
void LitRtf(std::string_view rtf, SortieRtf& sortie);

} // namespace num
