#pragma once

#include "calc/FicheTheme.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace num {

// The fields of the entry window, as typed (UTF-8).
struct ChampsSaisie {
    std::array<std::string, 2> jour, mois, annee; // [0] birth or creation, [1] reference of the forecasts
    int16_t typeSaisie = GenrePersonne;
    std::string nomSociete;
    std::string nom;
    std::array<std::string, 6> prenoms;
    std::array<bool, 6> prenomVisible{};
    bool nouvelleSaisie = false;
};

// Which field a refusal sends the focus to.
enum class Champ { Jour0, Mois0, Annee0, Jour1, Mois1, Annee1, NomSociete, Nom, Prenom0 };

struct RefusSaisie {
    std::string message;
    std::string titre; // "" for the application title
    Champ champ;
    int prenom = 0; // the given-name box when champ is Prenom0
};

// Checks the fields in the order the user meets them and, when all pass, writes them into fiche (kind,
// names, dates, saved flag of a new entry, default year ranges). On a refusal fiche is left untouched.
std::optional<RefusSaisie> ValideSaisie(const ChampsSaisie& champs, FicheTheme& fiche);

// Default year ranges of the letter cycles ([0], [1]) and of the year-by-year study ([2], [3]).
void CompletePlage(FicheTheme& fiche);

} // namespace num
