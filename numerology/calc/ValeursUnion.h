#pragma once

#include "calc/AnalyseNoms.h"
#include "calc/FicheTheme.h"
#include "calc/Reductions.h"

#include <cstdint>
#include <string>

namespace num {

// What the union or association graph shows of one of its two charts, the texts as drawn (UTF-8).
struct ValeursUnion {
    // The whole-name sums (scope -1) and those of the first given name and the surname.
    AnalyseNoms Noms;
    CheminVie Chemin;
    int32_t CheminReduit = 0; // Reduit(brut, 99): the value whose chain is drawn
    std::string Date;         // "17-7-1975"
    std::string Cycles;       // M - D - Y, each reduced to 9
    std::string Realisations12;
    std::string Annees12; // the years of the first two Réalisations
    std::string Realisation3, Annees3, Realisation4, Apres;
    std::string AnneeUnion; // the union year + " = "
    std::string AP;         // "AP " + the chart's personal year of the union year
};

// anneeUnion: the second chart's reference year, the same for both charts.
ValeursUnion CalculeUnion(const FicheTheme& fiche, int32_t anneeUnion);

} // namespace num
