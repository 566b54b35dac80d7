#pragma once

#include "calc/FicheTheme.h"
#include "calc/Transits.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace num {

// The values of one year of life n (year = AnneeN + n - 1) that the letter-cycle table and the year-by-year
// cards show. Texts are UTF-8 (in fact ASCII).
struct AnneeDeVie {
    int32_t n = 0;
    int32_t Annee = 0;
    int32_t AU = 0;       // Reduit(year, 9)
    int32_t AP = 0;       // Reduit(AnneePerso(year), 9)
    int32_t APMaitre = 0; // 11 or 22 when the chain of the personal year goes through it, else 0
    std::string MAv, MAp; // roman houses before and after the birthday; MAv is "." in the first year
    int32_t S = 0;        // sum of the letter ranks of Transits(n)
    std::string ESS;      // S + "/" + Reduit(S, 9); "..." in the first year
    std::string CAv,
        CAp;         // anniversary cycles reduced with L (9 simplified entry, else 99); CAv "." first year
    int32_t AGE = 0; // AgeAu(31, 12, year)
    int32_t AgeDebut = 0; // AgeAu(1, 1, year), negative in the birth year unless born on 1 January
};

AnneeDeVie CalculeAnneeDeVie(const FicheTheme& fiche, const Transits& transits, int32_t n);

// One row of the letter-cycle table, each cell as drawn. A company's table has no letters and essence
// columns: those two are "".
struct LigneLettres {
    std::string Age, Lettres, Essence, AP, AU, Annee, MAstr1, MAstr2;
};
LigneLettres LigneDeLettres(const FicheTheme& fiche, const Transits& transits, const AnneeDeVie& a);

// One year-by-year card: up to six rows of a left and a right text (a company has four rows). A row whose
// left text is empty is one cell twice as wide.
struct CarteAnnee {
    int NbLignes = 6;
    std::array<std::pair<std::string, std::string>, 6> Lignes{};
};
CarteAnnee CarteDeLAnnee(const FicheTheme& fiche, const Transits& transits, const AnneeDeVie& a);

// The years of life 1..120 whose year lies in [premiere, derniere]; first > last when there is none.
std::pair<int32_t, int32_t> AnneesDeVieDeLaPlage(const FicheTheme& fiche, int32_t premiere, int32_t derniere);

// The years the life line shows, first and last inclusive, and the birth year of the chart they were
// chosen for.
struct PlageVie {
    int32_t Debut = 0, Fin = 0;
    int32_t Naissance = 0;
    bool operator==(const PlageVie&) const = default;
};
// The life line runs from the birth to the year of the 90th birthday unless other years were chosen; it
// covers at most 121 years, the years of life that the letter transits know.
inline constexpr int32_t AnsLigneDeVie = 90;
inline constexpr int32_t AnneesMaxLigneDeVie = 121;
// The years chosen when they belong to this chart's birth year and make a span of 1 to 121 years; the
// default span otherwise (never chosen, or chosen for another chart).
PlageVie PlageLigneDeVie(const FicheTheme& fiche, const PlageVie& choisie);

// The entry window's completion of the two ranges: a zero year takes its default, a first year outside the
// 120 years of life becomes the birth year.
void CompletePlages(FicheTheme& fiche);

} // namespace num
