#pragma once

#include "calc/FicheTheme.h"

#include <cstdint>
#include <string>
#include <vector>

namespace num {

// One month of a forecast with the numbers its text is chosen by.
struct MoisPrevision {
    int32_t mois = 0, annee = 0;
    int32_t anneePerso = 0, moisPerso = 0, essence = 0;
    std::vector<int32_t> joursCles; // days of the month, in order
    // The earlier month of the same year with the same personal year and month (its text is not told
    // twice), 0 when none.
    int32_t repriseDe = 0;
};

// What a forecast tells, from the chart's reference date: the months it covers and the numbers of its
// summary. Made in the last quarter of a year, it covers the coming year too, to its December.
struct PlanPrevision {
    int32_t jour = 0, mois = 0, annee = 0;
    bool anneeSuivante = false;
    std::vector<MoisPrevision> lesMois;

    int32_t anneePerso = 0, maitre = 0; // maitre: 11 or 22 when the year's number passes through one
    int32_t anneePersoSuivante = 0, maitreSuivant = 0;
    // The next birthday, and the house, birthday cycle and letters before and after it.
    int32_t jourAnniv = 0, moisAnniv = 0, anneeAnniv = 0;
    int32_t maisonAvant = 0, maisonApres = 0;
    int32_t cycleAvant = 0, cycleApres = 0;
    std::string lettresAvant, lettresApres; // "A et D", "" when unknown
    int32_t moisPersoCourant = 0;
};

PlanPrevision PlanifiePrevision(const FicheTheme& fiche);

} // namespace num
