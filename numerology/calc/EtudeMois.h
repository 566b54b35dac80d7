#pragma once

#include "calc/FicheTheme.h"

#include <array>
#include <cstdint>
#include <string>

namespace num {

// The numbers of one day of the month page.
struct JourPerso {
    int32_t JourPersonnel = 0; // Reduit(MP + d, 9)
    int32_t EssenceJour = 0;   // Reduit(apr + MP + JP, 9)
    // The raw values whose reduction chains the page prints: MP + d and apr + MP + JP.
    int32_t JourPersonnelBrut = 0;
    int32_t EssenceJourBrute = 0;
    bool operator==(const JourPerso&) const = default;
};

// The month page of a chart for a month and a year.
struct EtudeMois {
    int32_t Mois = 0;
    int32_t Annee = 0;
    int32_t AnneePersoReduite = 0;     // apr
    int32_t MoisPersonnel = 0;         // Reduit(apr + m, 9)
    int32_t EssenceMensuelle = 0;      // Reduit(apr + MP, 9)
    int32_t MoisPersonnelBrut = 0;     // apr + m, whose chain the page prints
    int32_t EssenceMensuelleBrute = 0; // apr + MP
    std::string Titre;                 // "Pour " + month name + " " + year (UTF-8)
    int32_t NbJours = 0;               // JoursDuMois: 0 for a month outside 1..12
    std::array<JourPerso, 31> Jours{}; // [0] is day 1
};

EtudeMois CalculeMois(const FicheTheme& fiche, int32_t mois, int32_t annee);

} // namespace num
