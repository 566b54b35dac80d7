/*
 * Builds the month page. It works out the reduced personal year, then the personal month and its
 * essence. For each day it gives the personal day and the day essence, keeping the raw sums whose
 * chains the page prints.
 */
#include "calc/EtudeMois.h"

#include "calc/Calendrier.h"
#include "calc/DateNaissance.h"
#include "calc/Reductions.h"

namespace num {

EtudeMois CalculeMois(const FicheTheme& fiche, int32_t mois, int32_t annee) {
    const DateNaissance naissance = DateNaissance::de(fiche);
    EtudeMois e;
    e.Mois = mois;
    e.Annee = annee;
    e.AnneePersoReduite = Reduit(AnneePerso(naissance, annee), 9);
    const int32_t apr = e.AnneePersoReduite;
    e.MoisPersonnelBrut = apr + mois;
    e.MoisPersonnel = Reduit(e.MoisPersonnelBrut, 9);
    e.EssenceMensuelleBrute = apr + e.MoisPersonnel;
    e.EssenceMensuelle = Reduit(e.EssenceMensuelleBrute, 9);
    e.Titre = "Pour " + NomDuMois(mois) + " " + std::to_string(annee);
    e.NbJours = JoursDuMois(mois, annee);
    // Only the first NbJours entries are filled and the rest stay zero; a month outside 1..12
    // leaves all 31 at zero.
    for (int32_t d = 1; d <= e.NbJours; ++d) {
        JourPerso& j = e.Jours[static_cast<std::size_t>(d - 1)];
        j.JourPersonnelBrut = e.MoisPersonnel + d;
        j.JourPersonnel = Reduit(j.JourPersonnelBrut, 9);
        j.EssenceJourBrute = apr + e.MoisPersonnel + j.JourPersonnel;
        j.EssenceJour = Reduit(j.EssenceJourBrute, 9);
    }
    return e;
}

} // namespace num
