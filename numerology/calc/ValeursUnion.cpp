/*
 * Gathers the values the union graph draws for one chart. It runs the natal calculation once,
 * copies its name sums and life path, and formats the date, cycles, Réalisations and their year
 * ranges as strings ready to draw.
 */
#include "calc/ValeursUnion.h"

#include "calc/DateNaissance.h"
#include "calc/EtudeNatale.h"

namespace num {
namespace {

std::string n(int64_t v) {
    return std::to_string(v);
}

std::string deuxChiffres(int32_t v) {
    // Keeps the last two digits with a leading zero and folds negatives into 0..99, so 2003 gives
    // "03" and -7 gives "93".
    int32_t r = v % 100;
    if (r < 0) r += 100;
    return std::string{static_cast<char>('0' + r / 10), static_cast<char>('0' + r % 10)};
}

} // namespace

ValeursUnion CalculeUnion(const FicheTheme& fiche, int32_t anneeUnion) {
    const EtudeNatale e = CalculeNatal(fiche);
    const DateNaissance& d = e.Naissance;
    ValeursUnion u;
    u.Noms = e.Noms;
    u.Chemin = e.Chemin;
    u.CheminReduit = Reduit(e.Chemin.brut, 99);
    u.Date = n(d.JourN) + "-" + n(d.MoisN) + "-" + n(d.AnneeN);
    u.Cycles = n(e.CycleMois) + "    -    " + n(e.CycleJour) + "    -    " + n(e.CycleAnnee);
    u.Realisations12 = n(e.Realisations[0]) + "         " + n(e.Realisations[1]);
    // A company has ages too here; a life path without ages (a damaged chart) changes at the birth year.
    const AgesCycles ages = AgesDesCycles(e.Chemin.cv).value_or(AgesCycles{});
    const int32_t a1 = d.AnneeN + ages.r1, a2 = d.AnneeN + ages.r2, a3 = d.AnneeN + ages.r3;
    // For example, a birth in 1975 with r1 = 27 gives a1 = 2002, and the text starts "1975-02
    // 2002-".
    u.Annees12 = n(d.AnneeN) + "-" + deuxChiffres(a1) + "    " + n(a1) + "-" + deuxChiffres(a2);
    u.Realisation3 = n(e.Realisations[2]);
    u.Annees3 = n(a2) + "-" + n(a3);
    u.Realisation4 = n(e.Realisations[3]);
    u.Apres = "après " + n(a3);
    u.AnneeUnion = n(anneeUnion) + " = ";
    u.AP = "AP " + n(Reduit(AnneePerso(d, anneeUnion), 9));
    return u;
}

} // namespace num
