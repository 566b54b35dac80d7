#include "calc/AnneesDeVie.h"

#include "calc/DateNaissance.h"
#include "calc/Lettres.h"
#include "calc/Reductions.h"

#include <algorithm>

namespace num {
namespace {

std::string essence(int32_t s) {
    return std::to_string(s) + "/" + std::to_string(Reduit(s, 9));
}

std::string deuxChiffres(int32_t v) {
    int32_t r = v % 100;
    if (r < 0) r += 100;
    return std::string{static_cast<char>('0' + r / 10), static_cast<char>('0' + r % 10)};
}

} // namespace

AnneeDeVie CalculeAnneeDeVie(const FicheTheme& fiche, const Transits& transits, int32_t n) {
    const DateNaissance naissance = DateNaissance::de(fiche);
    // Anniversary cycles reduce to 9 for a simplified chart and to 99 otherwise.
    const int32_t limite = fiche.Genre == GenreSimplifie ? 9 : 99;
    AnneeDeVie a;
    a.n = n;
    // Year of life 1 is the birth year itself.
    a.Annee = naissance.AnneeN + n - 1;
    a.AU = Reduit(a.Annee, 9);
    const int32_t ap = AnneePerso(naissance, a.Annee);
    a.AP = Reduit(ap, 9);
    const int32_t maitre = ReduitMaitre(ap);
    if (maitre == 11 || maitre == 22) a.APMaitre = maitre;
    const MaisonsAnnee maisons = MaisonsDeLAnnee(naissance, a.Annee);
    a.MAp = maisons.r2;
    a.S = SommeLettres(transits(n), 1);
    a.CAp = std::to_string(Reduit(CycleAnniversaire(naissance.AnneeN, a.Annee), limite));
    // The first year has no earlier birthday, so the before-birthday cells show placeholders.
    if (n > 1) {
        a.MAv = maisons.r1;
        a.ESS = essence(a.S);
        a.CAv = std::to_string(Reduit(CycleAnniversaire(naissance.AnneeN, a.Annee - 1), limite));
    } else {
        a.MAv = ".";
        a.ESS = "...";
        a.CAv = ".";
    }
    a.AGE = AgeAu(naissance, 31, 12, a.Annee);
    a.AgeDebut = AgeAu(naissance, 1, 1, a.Annee);
    return a;
}

LigneLettres LigneDeLettres(const FicheTheme& fiche, const Transits& transits, const AnneeDeVie& a) {
    LigneLettres l;
    // For example, n = 1 gives "0-1".
    l.Age = std::to_string(a.n - 1) + "-" + std::to_string(a.n);
    // A company's row leaves the letters and essence cells empty.
    if (fiche.Genre != GenreSociete) {
        l.Lettres = transits(a.n).str();
        l.Essence = a.ESS;
    }
    l.AP = std::to_string(a.AP);
    l.AU = std::to_string(a.AU);
    // For example, 1999 gives "1999-00", because only the last two digits of the next year are
    // kept.
    l.Annee = std::to_string(a.Annee) + "-" + deuxChiffres(a.Annee + 1);
    l.MAstr1 = a.MAv + "." + a.CAv;
    l.MAstr2 = a.MAp + "." + a.CAp;
    return l;
}

CarteAnnee CarteDeLAnnee(const FicheTheme& fiche, const Transits& transits, const AnneeDeVie& a) {
    CarteAnnee c;
    const bool societe = fiche.Genre == GenreSociete;
    const bool simplifie = fiche.Genre == GenreSimplifie;
    c.NbLignes = societe ? 4 : 6;
    auto& l = c.Lignes;
    if (simplifie) {
        l[0].second = std::to_string(a.Annee);
    } else {
        const std::string debut = a.AgeDebut < 0 ? std::string("...") : std::to_string(a.AgeDebut) + "a";
        l[0].second = debut + "   " + std::to_string(a.Annee) + "   " + std::to_string(a.AGE) + "a";
    }
    l[1].second = std::to_string(a.AP);
    l[2] = {a.MAv, a.MAp};
    l[3] = {a.CAv, a.CAp};
    l[4] = {transits(a.n - 1).str(), transits(a.n).str()}; // entry 0 is empty
    if (!societe) {
        if (simplifie) {
            // An age of 0 or less leaves the cell empty.
            if (a.AGE > 1)
                l[5].second = std::to_string(a.AGE) + " ans";
            else if (a.AGE == 1)
                l[5].second = "1 an";
        } else {
            // In the first year the letters of year 1 go on the right, with "." on the left.
            const int32_t s = SommeLettres(transits(a.n > 1 ? a.n - 1 : 1), 1);
            if (a.n > 1)
                l[5] = {essence(s), a.ESS};
            else
                l[5] = {".", essence(s)};
        }
    }
    return c;
}

// Calendar year y is year of life y - birth + 1, clamped to 1..120. For example, birth 1980 and
// the range 1990..2000 give 11..21.
std::pair<int32_t, int32_t> AnneesDeVieDeLaPlage(const FicheTheme& fiche, int32_t premiere,
                                                 int32_t derniere) {
    const int32_t naissance = fiche.AnneeNaiss;
    const int32_t debut = std::max<int32_t>(1, premiere - naissance + 1);
    const int32_t fin = std::min<int32_t>(120, derniere - naissance + 1);
    return {debut, fin};
}

PlageVie PlageLigneDeVie(const FicheTheme& fiche, const PlageVie& choisie) {
    const int32_t naissance = fiche.AnneeNaiss;
    // The span is computed in 64 bits so that extreme chosen years cannot overflow.
    const int64_t annees = int64_t(choisie.Fin) - choisie.Debut + 1;
    // A Debut of 0 means no span was ever chosen.
    if (choisie.Debut != 0 && choisie.Naissance == naissance && annees >= 1 && annees <= AnneesMaxLigneDeVie)
        return choisie;
    return {naissance, naissance + AnsLigneDeVie, naissance};
}

void CompletePlages(FicheTheme& fiche) {
    const int32_t naissance = fiche.AnneeNaiss;
    // A year outside the 120 years after birth falls back to the birth year.
    auto borne = [&](int16_t& v) {
        if (v < naissance || v > naissance + 120) v = fiche.AnneeNaiss;
    };
    auto& p = fiche.Plage;
    if (p[0] == 0) p[0] = fiche.AnneeNaiss;
    borne(p[0]);
    // The end years default from their first year but are not bounded; the clamp only keeps them
    // within int16.
    if (p[1] == 0) p[1] = static_cast<int16_t>(std::clamp<int32_t>(p[0] + 98, INT16_MIN, INT16_MAX));
    if (p[2] == 0) p[2] = static_cast<int16_t>(std::clamp<int32_t>(fiche.AnneeRef - 2, INT16_MIN, INT16_MAX));
    borne(p[2]);
    if (p[3] == 0) p[3] = static_cast<int16_t>(std::clamp<int32_t>(p[2] + 5, INT16_MIN, INT16_MAX));
}

} // namespace num
