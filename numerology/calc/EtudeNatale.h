#pragma once

#include "calc/AnalyseNoms.h"
#include "calc/DateNaissance.h"
#include "calc/FicheTheme.h"
#include "calc/Reductions.h"

#include <cstdint>
#include <optional>

namespace num {

// Every number of the natal page of a chart (person, simplified entry or company).
struct EtudeNatale {
    int16_t Genre = GenrePersonne;
    DateNaissance Naissance;

    // The name analysis: Total, the whole-name sums (scope -1), Expression, Inclusion, Plans, captures and
    // initials (these two stay empty for a company).
    AnalyseNoms Noms;

    // Défis of the name, when the natal page prints them (never for a simplified entry or a company).
    std::optional<int32_t> DefiVoyelles;
    std::optional<int32_t> DefiConsonnes;
    std::optional<int32_t> DefiExpression;

    CheminVie Chemin;
    int32_t NombreCosmique = 0;

    // Life cycles M, D, Y and their ends (persons with a life path that has ages only).
    int32_t CycleMois = 0, CycleJour = 0, CycleAnnee = 0;
    std::optional<AgesCycles> Ages;

    int32_t Realisations[4] = {};
    int32_t Defis[3] = {};

    // Companies: Reduit(R1 + R2 + R3 + R4, 22).
    std::optional<int32_t> EssenceTotale;

    bool estSociete() const { return Genre == GenreSociete; }
    bool estSimplifie() const { return Genre == GenreSimplifie; }
};

EtudeNatale CalculeNatal(const FicheTheme& fiche);

} // namespace num
