#pragma once

#include "calc/FicheTheme.h"

#include <cstdint>
#include <optional>
#include <string>

namespace num {

// Why the entry window would refuse this chart (unknown kind, a date or a name it would not take), or
// nothing when it would take it.
std::optional<std::string> RefusTheme(const FicheTheme& fiche);

// How a chart file was found on reading.
enum class EtatLecture {
    Lu,          // a valid chart
    Absent,      // nothing by that name
    PasRegulier, // a folder, FIFO, device or socket: never opened for reading
    Illisible,   // there, but it could not be read
    Taille,      // not 374 bytes
    Refuse,      // a record the entry window would refuse
};

struct LectureTheme {
    EtatLecture etat = EtatLecture::Absent;
    FicheTheme fiche;   // the record read, when etat is Lu
    std::string raison; // why the file is no usable chart, in French; "" when etat is Lu
};

// Reads a chart file without ever blocking (only regular files are opened) and checks it as the entry
// window would check the chart typed in. Nothing is written.
LectureTheme LitThemeControle(const std::string& chemin);

} // namespace num
