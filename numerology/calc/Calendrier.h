#pragma once

#include <cstdint>
#include <string>

namespace num {

// Day numbers: 0 is 1 January 2000. The Gregorian calendar applies throughout (proleptic before 1582).
int32_t NumeroJour(int32_t jour, int32_t mois, int32_t annee);

// The date of a day number (JourCalc, MoisCalc, AnneeCalc).
struct DateCalc {
    int32_t JourCalc = 0;
    int32_t MoisCalc = 0;
    int32_t AnneeCalc = 0;
    bool operator==(const DateCalc&) const = default;
};
DateCalc DateDuNumero(int32_t n);

// 28..31; 0 for a month outside 1..12.
int32_t JoursDuMois(int32_t mois, int32_t annee);

// "Dimanche" .. "Samedi" (1 January 2000 is a "Samedi").
std::string NomDuJour(int32_t n);

// "Janvier" .. "Décembre" (UTF-8); "" outside 1..12.
std::string NomDuMois(int32_t mois);

} // namespace num
