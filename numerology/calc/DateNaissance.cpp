#include "calc/DateNaissance.h"

#include "calc/Reductions.h"

namespace num {

int32_t AnneePerso(const DateNaissance& naissance, int32_t annee) {
    return FormeAnnee(annee + naissance.MoisN + naissance.JourN);
}

// Counted on the calendar rather than by dividing a day count by a mean year length, which misses
// birthdays by a year.
int32_t AgeAu(const DateNaissance& naissance, int32_t jour, int32_t mois, int32_t annee) {
    const bool avant = mois < naissance.MoisN || (mois == naissance.MoisN && jour < naissance.JourN);
    return annee - naissance.AnneeN - (avant ? 1 : 0);
}

int32_t MaisonDeLAge(int32_t age) {
    int32_t r = (12 - age) % 12;
    if (r < 0) r += 12;
    return r + 1;
}

MaisonsAnnee MaisonsDeLAnnee(const DateNaissance& naissance, int32_t annee) {
    MaisonsAnnee m;
    if (annee > naissance.AnneeN) {
        m.m1 = MaisonDeLAge(AgeAu(naissance, 1, 1, annee));
        m.r1 = Romain(m.m1);
    }
    m.m2 = MaisonDeLAge(AgeAu(naissance, 31, 12, annee));
    m.r2 = Romain(m.m2);
    return m;
}

} // namespace num
