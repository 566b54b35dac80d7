#pragma once

#include "calc/DateNaissance.h"
#include "calc/FicheTheme.h"
#include "calc/Reductions.h"
#include "calc/TexteCourt.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace num {

// The monthly table of the year page: 22 rows by the 12 months.
struct TableMensuelle {
    static constexpr int NbLignes = 22;
    enum Ligne : int {
        CycleMaison = 0,
        Dates,
        Cycletons,
        SousCycles,
        Cycles,
        ReaAnnu,
        NomsMois,
        MoisPerso,
        Essences,
        Realisations,
        Mensuelles,
        Mensuelles2,
        Mensuelles3,
        Defis,
        Defis2,
        Defis3,
        Maisons,
        Cles,
        AstroCycles,
        AstroCycles2,
        AstroCycles3,
        AstroCycles4,
    };
    static constexpr std::array<std::string_view, NbLignes> Libelles = {"Cycle.Maison",
                                                                        "Dates",
                                                                        "Cycletons",
                                                                        "S/cyc. anniv.",
                                                                        "Cycles",
                                                                        "Réa. annu.",
                                                                        "",
                                                                        "Mois Perso.",
                                                                        "Essences",
                                                                        "Réalisations",
                                                                        "mensuelles",
                                                                        "",
                                                                        "",
                                                                        "Défis",
                                                                        "",
                                                                        "",
                                                                        "Maisons",
                                                                        "Clés",
                                                                        "Astro-Cycles",
                                                                        "",
                                                                        "",
                                                                        ""};

    // Cell texts exactly as the year page draws them (UTF-8), " =2" / " =4" already appended.
    std::array<std::array<TexteCourt, 12>, NbLignes> Cases{};

    const TexteCourt& operator()(int ligne, int mois) const {
        return Cases[static_cast<std::size_t>(ligne)][static_cast<std::size_t>(mois - 1)];
    }
    // Rows whose master numbers are drawn underlined.
    static constexpr bool SouligneMaitres(int ligne) { return ligne != SousCycles && ligne < AstroCycles; }
};

// Every number of the year page of a chart for the year Annee.
struct EtudeAnnee {
    int32_t Annee = 0;
    DateNaissance Naissance;
    CheminVie Chemin;

    int32_t AnneePersonnelle = 0;  // ap, unreduced (chain with limit 9)
    int32_t AnneePersoReduite = 0; // apr
    int32_t AnneeUniverselle = 0;  // yr
    int32_t Arcane = 0;            // arc (the caption shows it; the number drawn is Reduit(arc, 22))
    int32_t ArcaneReduit = 0;
    int32_t EssenceAnnee = 0;        // apr + yr (chain with limit 99)
    int32_t CycleAnnivPrecedent = 0; // CycleAnniversaire(AnneeN, y - 1)
    int32_t CycleAnnivSuivant = 0;   // CycleAnniversaire(AnneeN, y)
    MaisonsAnnee Maisons;

    // C1, C2, C3 of y and of y - 1, with the raw values whose chains the page prints: AnneeN, y - cv, C1 +
    // C2.
    std::array<int32_t, 3> CyclesAnnuels{};
    std::array<int32_t, 3> CyclesAnnuelsPrecedents{};
    std::array<int32_t, 3> CyclesAnnuelsBruts{};

    int32_t dm = 0; // Reduit(JourN + MoisN, 9)
    std::array<int32_t, 3> DefisAnnee{};
    std::array<int32_t, 4> RealisationsAnnee{};
    // The three of the birthday year that ends in y, then the three of the one that starts in y.
    std::array<int32_t, 6> Cycletons{};

    TableMensuelle Table;
};

EtudeAnnee CalculeAnnee(const FicheTheme& fiche, int32_t annee);

// "Jan.", "Fév.", ... : the first three letters of the month name and a dot.
std::string_view AbregeMois(int32_t mois);

} // namespace num
