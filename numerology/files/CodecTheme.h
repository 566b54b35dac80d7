#pragma once

#include "calc/FicheTheme.h"

#include <string>
#include <string_view>

namespace num {

// The 374-byte chart file: the record in one piece, little-endian int16, each name 50 cp1252 bytes padded
// with blanks.

// Reads the record from the bytes of a file. An empty file leaves the record unchanged; a short one fills the
// fields it holds completely and the names it holds in part; bytes beyond 374 are ignored. A name starting
// with NUL is empty, and a name stops at its first NUL.
void DecodeTheme(std::string_view octets, FicheTheme& fiche);

// The 374 bytes of a record; names longer than 50 bytes are cut.
std::string EncodeTheme(const FicheTheme& fiche);

// Reads a chart file into the record. False (record unchanged) when the path is not a readable regular file.
bool LitFichierTheme(const std::string& chemin, FicheTheme& fiche);

// Writes the record to a chart file; false when the file cannot be written completely.
bool EcritFichierTheme(const std::string& chemin, const FicheTheme& fiche);

// The same two, under the names the chart-file operations use.
inline bool LitFiche(const std::string& chemin, FicheTheme& fiche) {
    return LitFichierTheme(chemin, fiche);
}
inline bool EcritFiche(const std::string& chemin, const FicheTheme& fiche) {
    return EcritFichierTheme(chemin, fiche);
}

} // namespace num
