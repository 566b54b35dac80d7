#pragma once

#include <cstdint>

namespace num {

class Page;

// The study number (EtudeCourante) of the life line.
inline constexpr int16_t EtudeLigneDeVie = 7;

// What a company gets instead of the page.
inline constexpr const char* MessageLigneDeVieSociete =
    "La ligne de vie n'existe pas pour les sociétés ou les personnes morales.";

// The life line of the current chart ("Ligne de vie"): the years of its span (PlageLigneDeVie) across the
// page and, one band under the other, the life cycles with the ages where they change, the réalisations
// with their years, the défis that go with them, the anniversary cycles, the personal years and the letters
// of the first given name, of the second one when there is one, and of the surname year by year; a mark on
// the study year and the ages every ten years under the axis (every year on a span under 30 years).
// Without a chart, or for a company, only the message.
void LigneDeVie(Page& page);

} // namespace num
