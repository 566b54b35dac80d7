/*
 * Fills the natal study from a chart: name analysis, name défis, life path, cosmic number, life
 * cycles, and the date's réalisations and défis. A company skips initials, name défis and cycle
 * ages, and gains the total essence. Simplified entries skip only the name défis.
 */
#include "calc/EtudeNatale.h"

#include <cstdlib>

namespace num {

EtudeNatale CalculeNatal(const FicheTheme& fiche) {
    EtudeNatale e;
    e.Genre = fiche.Genre;
    e.Naissance = DateNaissance::de(fiche);
    const bool societe = e.estSociete();

    AnalyseNoms& a = e.Noms;
    a.AnalyseTheme(fiche);
    if (!societe) a.Initiales(fiche);

    if (!societe && !e.estSimplifie()) {
        // A zero position counts as missing, so that défi stays empty; the Expression défi needs
        // both.
        const bool voy = a.DernVoyNom > 0 && a.PremVoyPrenom > 0;
        const bool cons = a.DernConsNom > 0 && a.PremConsPrenom > 0;
        if (voy) e.DefiVoyelles = std::abs(a.PremVoyPrenom - a.DernVoyNom);
        if (cons) e.DefiConsonnes = std::abs(a.PremConsPrenom - a.DernConsNom);
        if (voy && cons) e.DefiExpression = *e.DefiVoyelles + *e.DefiConsonnes;
    }

    e.Chemin = CheminDeVie(fiche);
    const int32_t cv = e.Chemin.cv;
    const int32_t total1 = societe ? 0 : a.total(PorteePrenom);
    // For a company the given-name total is taken as 0, so only the name and the life path count.
    e.NombreCosmique = Reduit(Reduit(a.total(PorteeNom), 9) + Reduit(total1, 9) + Reduit(cv, 9), 22);

    const DateNaissance& n = e.Naissance;
    e.CycleMois = Reduit(n.MoisN, 9);
    e.CycleJour = Reduit(n.JourN, 9);
    e.CycleAnnee = Reduit(n.AnneeN, 9);
    if (!societe) e.Ages = AgesDesCycles(cv);

    const int32_t r1 = Reduit(n.MoisN + n.JourN, 9);
    const int32_t r2 = Reduit(n.JourN + n.AnneeN, 9);
    e.Realisations[0] = r1;
    e.Realisations[1] = r2;
    e.Realisations[2] = ReduitMaitre(r1 + r2);
    e.Realisations[3] = ReduitMaitre(n.MoisN + n.AnneeN);

    // The third défi is the gap between the first two, all taken from the reduced cycles.
    e.Defis[0] = std::abs(e.CycleMois - e.CycleJour);
    e.Defis[1] = std::abs(e.CycleJour - e.CycleAnnee);
    e.Defis[2] = std::abs(e.Defis[0] - e.Defis[1]);

    if (societe)
        e.EssenceTotale =
            Reduit(e.Realisations[0] + e.Realisations[1] + e.Realisations[2] + e.Realisations[3], 22);
    return e;
}

} // namespace num
