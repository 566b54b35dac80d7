/*
 * Plans a forecast from the chart's reference date. It computes the personal year numbers of this
 * year and the next, then one MoisPrevision per month covered, each with its key days taken from
 * the astro-cycle rows of its year's study. Last come the numbers around the next birthday: house,
 * birthday cycle and transit letters. Each year's study is computed once, through a cache.
 */
#include "texts/PlanPrevision.h"

#include "calc/DateNaissance.h"
#include "calc/EtudeAnnee.h"
#include "calc/EtudeMois.h"
#include "calc/Reductions.h"
#include "calc/Transits.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace num {
namespace {

// The day in a key day's cell ("ma 14", perhaps followed by a master mark).
int32_t jourDeCase(std::string_view t) {
    // Skips to the first digit and reads that run of digits: "ma 14" gives 14. A cell with no
    // digit gives 0, which the caller leaves out.
    std::size_t i = 0;
    while (i < t.size() && !std::isdigit(static_cast<unsigned char>(t[i])))
        ++i;
    int32_t j = 0;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
        j = j * 10 + (t[i] - '0');
    return j;
}

std::string lettres(const Transits& tr, int32_t n) {
    std::string r;
    // The first-name and last-name letters of transit n. Anything but a capital letter is skipped,
    // so the result is "A et D", "A" or "".
    for (char c : {tr.lettrePrenom(n), tr.lettreNom(n)}) {
        if (c < 'A' || c > 'Z') continue;
        if (!r.empty()) r += " et ";
        r += c;
    }
    return r;
}

} // namespace

PlanPrevision PlanifiePrevision(const FicheTheme& fiche) {
    PlanPrevision p;
    p.jour = fiche.JourRef;
    p.mois = std::clamp<int32_t>(fiche.MoisRef, 1, 12);
    p.annee = fiche.AnneeRef;
    // From October on, the forecast also runs through the next year.
    p.anneeSuivante = p.mois >= 10;
    const DateNaissance nais = DateNaissance::de(fiche);

    const int32_t ap = AnneePerso(nais, p.annee);
    p.anneePerso = Reduit(ap, 9);
    const int32_t m = ReduitMaitre(ap);
    p.maitre = m == 11 || m == 22 ? m : 0;
    const int32_t aps = AnneePerso(nais, p.annee + 1);
    p.anneePersoSuivante = Reduit(aps, 9);
    const int32_t ms = ReduitMaitre(aps);
    p.maitreSuivant = ms == 11 || ms == 22 ? ms : 0;

    std::map<int32_t, EtudeAnnee> annees;
    // A forecast spans at most two years, so CalculeAnnee runs at most twice. The returned
    // reference stays valid because std::map nodes never move.
    auto etude = [&](int32_t a) -> const EtudeAnnee& {
        auto it = annees.find(a);
        if (it == annees.end()) it = annees.emplace(a, CalculeAnnee(fiche, a)).first;
        return it->second;
    };
    // Example: mois 10 gives 12 - 10 + 1 + 12 = 15 months, October to the next December; otherwise
    // 12 months from the reference month.
    const int32_t nb = p.anneeSuivante ? 12 - p.mois + 1 + 12 : 12;
    for (int32_t i = 0; i < nb; ++i) {
        MoisPrevision mp;
        // Example: from October, i = 3 gives (9 + 3) % 12 + 1 = 1 in annee + 1.
        mp.mois = (p.mois - 1 + i) % 12 + 1;
        mp.annee = p.annee + (p.mois - 1 + i) / 12;
        const EtudeMois e = CalculeMois(fiche, mp.mois, mp.annee);
        mp.anneePerso = e.AnneePersoReduite;
        mp.moisPerso = e.MoisPersonnel;
        mp.essence = e.EssenceMensuelle;
        for (int l = TableMensuelle::AstroCycles; l <= TableMensuelle::AstroCycles4; ++l)
            if (const int32_t j = jourDeCase(etude(mp.annee).Table(l, mp.mois).vue()); j > 0)
                mp.joursCles.push_back(j);
        // Only a month that is not itself a repeat is matched, so a third equal month points to
        // the first one, not to the second.
        for (const MoisPrevision& avant : p.lesMois)
            if (avant.annee == mp.annee && avant.anneePerso == mp.anneePerso && avant.moisPerso == mp.moisPerso &&
                avant.repriseDe == 0) {
                mp.repriseDe = avant.mois;
                break;
            }
        p.lesMois.push_back(std::move(mp));
    }
    // lesMois holds at least 12 months here, so front() is always valid.
    p.moisPersoCourant = p.lesMois.front().moisPerso;

    // On the birthday itself the day is not before it, so the next birthday is taken a year later.
    const bool avantAnniv = p.mois < nais.MoisN || (p.mois == nais.MoisN && p.jour < nais.JourN);
    p.jourAnniv = nais.JourN;
    p.moisAnniv = nais.MoisN;
    p.anneeAnniv = avantAnniv ? p.annee : p.annee + 1;
    const int32_t age = AgeAu(nais, p.jour, p.mois, p.annee);
    p.maisonAvant = MaisonDeLAge(age);
    p.maisonApres = MaisonDeLAge(age + 1);
    p.cycleAvant = Reduit(CycleAnniversaire(nais.AnneeN, p.anneeAnniv - 1), 9);
    p.cycleApres = Reduit(CycleAnniversaire(nais.AnneeN, p.anneeAnniv), 9);
    const Transits tr = CalculeTransits(fiche, GenreSimplifie);
    p.lettresAvant = lettres(tr, age + 1);
    p.lettresApres = lettres(tr, age + 2);
    return p;
}

} // namespace num
