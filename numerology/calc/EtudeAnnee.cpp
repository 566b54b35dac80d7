/*
 * Computes the year page of a chart. The yearly numbers are worked out first from the birth date,
 * the life path and the name sums, and stored in the EtudeAnnee. The month loop then reads them
 * back (cycles, houses, cycletons, réalisations) to write each cell of the 22-row table as short
 * text. A last pass appends the master-number suffix.
 */
#include "calc/EtudeAnnee.h"

#include "calc/Calendrier.h"
#include "calc/Lettres.h"
#include "calc/NomComplet.h"
#include "calc/Reductions.h"

#include <charconv>
#include <cstdlib>

namespace num {
namespace {

// Three letters and a point, but June and July, which would both be "Jui.", keep four letters.
constexpr std::array<std::string_view, 12> Abreges = {"Jan.",  "Fév.", "Mar.", "Avr.", "Mai.", "Juin",
                                                      "Juil.", "Aoû.", "Sep.", "Oct.", "Nov.", "Déc."};
// Index 0 is Sunday; the weekday index computed in the month loop selects from it.
constexpr std::array<std::string_view, 7> JoursCourts = {"di", "lu", "ma", "me", "je", "ve", "sa"};

// Gives a remainder in 0..b-1 for positive b, where % keeps the sign of a: modBas(-3, 4) is 1.
int64_t modBas(int64_t a, int64_t b) {
    const int64_t r = a % b;
    return r < 0 ? r + b : r;
}

// A master number standing alone is followed by its digit sum.
void suffixeMaitre(TexteCourt& t) {
    // Only a whole cell reading "11" or "22" gains " =2" or " =4"; a cell such as "11 3" is left
    // as is.
    const std::string_view v = t.vue();
    if (v.size() == 2 && v[0] == v[1] && (v[0] == '1' || v[0] == '2')) t << (v[0] == '1' ? " =2" : " =4");
}

} // namespace

std::string_view AbregeMois(int32_t mois) {
    if (mois < 1 || mois > 12) return {};
    return Abreges[static_cast<std::size_t>(mois - 1)];
}

EtudeAnnee CalculeAnnee(const FicheTheme& fiche, int32_t annee) {
    EtudeAnnee e;
    const int32_t y = annee;
    e.Annee = y;
    e.Naissance = DateNaissance::de(fiche);
    const DateNaissance& n = e.Naissance;
    e.Chemin = CheminDeVie(fiche);
    const int32_t cv = e.Chemin.cv;

    const int32_t ap = AnneePerso(n, y);
    const int32_t apr = Reduit(ap, 9);
    const int32_t yr = Reduit(y, 9);
    e.AnneePersonnelle = ap;
    e.AnneePersoReduite = apr;
    e.AnneeUniverselle = yr;

    const int32_t t0 = SommeLettres(LettresDuNom(fiche.Noms[0]));
    const int32_t tp = fiche.Genre == GenreSociete ? 0 : SommeLettres(LettresDuNom(fiche.Noms[1]));
    e.Arcane = FormeAnnee(t0 + tp + y);
    e.ArcaneReduit = Reduit(e.Arcane, 22);
    e.EssenceAnnee = apr + yr;

    // The birthday cycle before this year's birthday belongs to y - 1, and the one after it
    // belongs to y.
    const int32_t cap = CycleAnniversaire(n.AnneeN, y - 1);
    const int32_t cas = CycleAnniversaire(n.AnneeN, y);
    e.CycleAnnivPrecedent = cap;
    e.CycleAnnivSuivant = cas;
    e.Maisons = MaisonsDeLAnnee(n, y);

    const int32_t c1 = Reduit(n.AnneeN, 9);
    e.CyclesAnnuels = {c1, Reduit(y - cv, 9), 0};
    e.CyclesAnnuels[2] = Reduit(c1 + e.CyclesAnnuels[1], 9);
    e.CyclesAnnuelsBruts = {n.AnneeN, y - cv, c1 + e.CyclesAnnuels[1]};
    e.CyclesAnnuelsPrecedents = {c1, Reduit(y - 1 - cv, 9), 0};
    e.CyclesAnnuelsPrecedents[2] = Reduit(c1 + e.CyclesAnnuelsPrecedents[1], 9);

    const int32_t dm = Reduit(n.JourN + n.MoisN, 9);
    e.dm = dm;
    e.DefisAnnee = {std::abs(yr - dm), std::abs(dm - apr), 0};
    e.DefisAnnee[2] = std::abs(Reduit(e.DefisAnnee[0], 9) - Reduit(e.DefisAnnee[1], 9));
    const int32_t ra1 = Reduit(yr + dm, 9), ra2 = Reduit(dm + apr, 9);
    e.RealisationsAnnee = {ra1, ra2, Reduit(ra1 + ra2, 9), Reduit(yr + apr, 9)};

    // Age on 1 January is the age before this year's birthday. The first three cycletons pair y -
    // 1 with it, and the last three pair y with the age reached at the birthday.
    const int64_t age = AgeAu(n, 1, 1, y);
    const int64_t k = CleDuJour(n.JourN, n.MoisN);
    // 64 bits: the second form of a corrupt date can be any 32-bit value.
    const int64_t second = e.Chemin.second;
    e.Cycletons = {FormeAnnee(y - 1 + age), FormeAnnee(second + y - 1), FormeAnnee(y - 1 + k),
                   FormeAnnee(y + age + 1), FormeAnnee(second + y),     FormeAnnee(y + k)};

    // The monthly table.
    using T = TableMensuelle;
    auto& c = e.Table.Cases;
    const int32_t bm = n.MoisN;
    const auto& cp = e.CyclesAnnuelsPrecedents;
    const auto& ca = e.CyclesAnnuels;
    // When the birth is on the 1st, a cycle changes as the month begins, so no month shows two
    // cycles.
    const bool premierDuMois = n.JourN == 1;
    const bool bm159 = bm == 1 || bm == 5 || bm == 9;
    const bool bm4812 = bm == 4 || bm == 8 || bm == 12;
    const int32_t cleBase = Reduit(yr, 9);

    for (int32_t m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m - 1);
        auto cell = [&](int ligne) -> TexteCourt& { return c[static_cast<std::size_t>(ligne)][i]; };

        // The months next to the birth month carry the two birthday cycles with their houses. For
        // a birth in January or December, one of these months falls outside 1..12 and is not
        // written.
        if (m == bm - 1) cell(T::CycleMaison) << cap << "." << e.Maisons.r1;
        if (m == bm + 1) cell(T::CycleMaison) << cas << "." << e.Maisons.r2;

        if (modBas(m - bm, 4) == 0) cell(T::Dates) << n.JourN << "/" << m;

        // Cycletons and sub-cycles: the block of four months that holds m.
        const int32_t k4 = m - bm;
        // k4 lies in -11..11 for a valid birth month; the range check keeps a corrupt month from
        // indexing outside Cycletons.
        if (k4 >= -12 && k4 <= 11) {
            const bool avant = k4 < 0;
            // Months before the birth month use indexes 0..2 and the others use 3..5. Example: for
            // birth month 6, February has k4 = -4, so it reads Cycletons[2]; September has k4 = 3,
            // so it reads Cycletons[3].
            const int bloc = static_cast<int>(avant ? (k4 + 12) / 4 : k4 / 4);
            const int32_t cycleton = e.Cycletons[static_cast<std::size_t>(bloc + (avant ? 0 : 3))];
            const int32_t cycle = avant ? cap : cas;
            // True for the third month of each four-month block, where cycle/cycleton is shown.
            const bool marque = modBas(k4 + 2, 4) == 0;
            for (const int32_t limite : {9, 99}) {
                TexteCourt& cible = cell(limite == 99 ? T::SousCycles : T::Cycletons);
                const int32_t rc = Reduit(cycleton, limite);
                // January starts its block when the birth month is 1, 5 or 9, and December starts
                // its block when it is 4, 8 or 12. Such an edge month shows only the cycleton with
                // a tilde; any other January or December shows cycle/cycleton.
                if (m == 1) {
                    if (bm159)
                        cible << rc << "~";
                    else if (!bm4812)
                        cible << Reduit(cycle, limite) << "/" << rc;
                } else if (m == 12) {
                    if (bm4812)
                        cible << "~ " << rc;
                    else if (!bm159)
                        cible << Reduit(cycle, limite) << "/" << rc;
                } else if (marque) {
                    cible << Reduit(cycle, limite) << "/" << rc;
                }
            }
        }

        // The annual cycle active in m and the next one.
        int32_t actif, suivant;
        // The previous year's cycles fill the three blocks ending at the birth month, and this
        // year's cycles fill the three blocks after it.
        if (m <= bm - 8) {
            actif = cp[0];
            suivant = cp[1];
        } else if (m <= bm - 4) {
            actif = cp[1];
            suivant = cp[2];
        } else if (m <= bm) {
            actif = cp[2];
            suivant = ca[0];
        } else if (m <= bm + 4) {
            actif = ca[0];
            suivant = ca[1];
        } else if (m <= bm + 8) {
            actif = ca[1];
            suivant = ca[2];
        } else {
            actif = ca[2];
            suivant = 99;
        }
        // A switch month shows the outgoing and incoming cycle. No switch month exceeds bm + 8, so
        // the 99 of the last branch is never written.
        const bool changement =
            !premierDuMois && (m == bm - 8 || m == bm - 4 || m == bm || m == bm + 4 || m == bm + 8);

        const int32_t m9 = Reduit(m, 9);
        const int32_t mp = Reduit(apr + m9, 9);
        if (changement) {
            cell(T::Cycles) << actif << " ~ " << suivant;
            cell(T::Essences) << Reduit(mp + actif, 9) << "~" << Reduit(mp + suivant, 9);
        } else {
            cell(T::Cycles) << actif;
            cell(T::Essences) << Reduit(mp + actif, 9);
        }

        cell(T::ReaAnnu) << e.RealisationsAnnee[static_cast<std::size_t>((m - 1) / 3)];
        cell(T::NomsMois) << AbregeMois(m);
        cell(T::MoisPerso) << mp;

        cell(T::Realisations) << m9 << " " << apr << " " << mp;
        cell(T::Mensuelles) << ReduitMaitre(apr + m9) << " " << ReduitMaitre(apr + mp);
        cell(T::Mensuelles2) << ReduitMaitre((apr + m9) + (apr + mp));
        cell(T::Mensuelles3) << ReduitMaitre(m9 + mp);

        const int32_t d1 = std::abs(apr - m9), d2 = std::abs(apr - mp);
        cell(T::Defis) << m9 << " " << apr << " " << mp;
        cell(T::Defis2) << ReduitMaitre(d1) << " " << ReduitMaitre(d2);
        cell(T::Defis3) << ReduitMaitre(std::abs(d1 - d2));

        // The birth month gets house I, and each later month goes one lower (XII, XI, ...).
        // January also shows the house of the month before, where 12 wraps to 1.
        const auto maison = static_cast<int32_t>(1 + modBas(12 - m + bm, 12));
        if (m == 1)
            cell(T::Maisons) << Romain(maison % 12 + 1) << "~ " << Romain(maison);
        else
            cell(T::Maisons) << "~ " << Romain(maison);

        // The key is raised by whole nines into 1..9. A reduction of 3 with cv 11 gives -8, then
        // 1; with cv 3 it gives 0, then 9.
        int64_t d0 = Reduit(cleBase + m, 9) - static_cast<int64_t>(cv);
        if (d0 <= 0) d0 += 9 * ((-d0) / 9 + 1);
        cell(T::Cles) << d0;
        const int32_t jours = JoursDuMois(m, y);
        const int64_t premier = NumeroJour(1, m, y); // weekdays counted from the 1st
        // Writes the days d0, d0 + 9, d0 + 18 and d0 + 27 that exist in the month; once one
        // overshoots, the later ones do too. The 6 turns the day count from NumeroJour into an
        // index of JoursCourts.
        for (int j = 0; j < 4; ++j) {
            const int64_t jour = d0 + 9 * j;
            if (jour > jours) break;
            const int64_t w = modBas(premier + jour - 1 + 6, 7);
            cell(T::AstroCycles + j) << JoursCourts[static_cast<std::size_t>(w)] << " " << jour;
        }
    }

    for (int ligne = 0; ligne < T::NbLignes; ++ligne)
        if (ligne != T::SousCycles)
            for (TexteCourt& t : c[static_cast<std::size_t>(ligne)])
                suffixeMaitre(t);
    return e;
}

} // namespace num
