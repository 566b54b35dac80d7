#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace num {

// Kinds of chart (field Genre).
inline constexpr int16_t GenrePersonne = 0;
inline constexpr int16_t GenreSimplifie = 2;
inline constexpr int16_t GenreSociete = -1;

// Flags are 16-bit integers: -1 true, 0 false.
inline constexpr int16_t Vrai = -1;
inline constexpr int16_t Faux = 0;

// One chart: a person, a simplified entry or a company. Names are held as cp1252 bytes, at most 50 each,
// exactly as the chart file stores them (padding spaces are kept; every reader trims). A name whose first
// byte is NUL counts as empty.
struct FicheTheme {
    int16_t Genre = GenrePersonne;
    std::array<std::string, 7> Noms{}; // [0] surname or company name, [1..6] given names
    int16_t JourNaiss = 0;
    int16_t MoisNaiss = 0;
    int16_t AnneeNaiss = 0;
    int16_t JourRef = 0;
    int16_t MoisRef = 0;
    int16_t AnneeRef = 0;
    int16_t Enregistre = 0;
    std::array<int16_t, 4> Plage{};

    bool operator==(const FicheTheme&) const = default;
};

inline constexpr int LongueurNom = 50;
inline constexpr int TailleFiche = 374;

} // namespace num
