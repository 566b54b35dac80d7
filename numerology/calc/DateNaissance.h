#pragma once

#include "calc/FicheTheme.h"

#include <cstdint>
#include <string>

namespace num {

// The copy of a chart's birth date (company: date of creation) that every study reckons from.
struct DateNaissance {
    int32_t JourN = 0;
    int32_t MoisN = 0;
    int32_t AnneeN = 0;

    static DateNaissance de(const FicheTheme& fiche) {
        return {fiche.JourNaiss, fiche.MoisNaiss, fiche.AnneeNaiss};
    }
    bool operator==(const DateNaissance&) const = default;
};

// FormeAnnee(annee + MoisN + JourN).
int32_t AnneePerso(const DateNaissance& naissance, int32_t annee);

// Age in whole years at that date: the birthday itself counts as reached. Negative before the birth.
int32_t AgeAu(const DateNaissance& naissance, int32_t jour, int32_t mois, int32_t annee);

// House 1..12 of an age: I at 0, XII at 1, XI at 2, ... I again at 12.
int32_t MaisonDeLAge(int32_t age);

// The houses before and after the birthday in a year, with their roman texts. The house before the
// birthday only exists after the birth year: otherwise it is 0 with the text "".
struct MaisonsAnnee {
    int32_t m1 = 0;
    std::string r1;
    int32_t m2 = 0;
    std::string r2;
    bool operator==(const MaisonsAnnee&) const = default;
};
MaisonsAnnee MaisonsDeLAnnee(const DateNaissance& naissance, int32_t annee);

} // namespace num
