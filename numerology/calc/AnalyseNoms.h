#pragma once

#include "calc/FicheTheme.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace num {

// Scopes of a name analysis.
inline constexpr int16_t PorteeNomEntier = -1; // first given name + " * " + surname
inline constexpr int16_t PorteeNom = 0;        // surname or company name
inline constexpr int16_t PorteePrenom = 1;     // first given name

// Axes: 0 every letter (and the inclusion and plans counts), 1 vowels, 2 consonants.
inline constexpr int16_t AxeTout = 0;
inline constexpr int16_t AxeVoyelles = 1;
inline constexpr int16_t AxeConsonnes = 2;

// The sums and captures of the name analysis. One object per study: a fresh object starts with every value
// at 0 and the letters blank. Letters are cp1252 bytes like the names they come from.
struct AnalyseNoms {
    // Indexed by scope + 1; use total(), voyelles(), consonnes().
    std::array<int32_t, 3> Total{};
    std::array<int32_t, 3> Voyelles{};
    std::array<int32_t, 3> Consonnes{};
    int32_t Expression = 0;
    std::array<int16_t, 10> Inclusion{};           // [1..9]
    std::array<std::array<int32_t, 5>, 6> Plans{}; // [plan 1..4, 5 totals][kind 1..3, 4 totals]

    int16_t PremVoyPrenom = 0;
    std::string LettrePremVoyPrenom = " ";
    int16_t PremVoyNom = 0;
    std::string LettrePremVoyNom;
    int16_t DernVoyNom = 0;
    std::string LettreDernVoyNom = " ";
    int16_t PremConsPrenom = 0;
    int16_t DernConsNom = 0;
    std::string LettresCons = "  ";
    std::string LettresInitiales;
    int32_t ValInitiales = 0;

    int32_t& total(int portee) { return Total[static_cast<std::size_t>(portee + 1)]; }
    int32_t& voyelles(int portee) { return Voyelles[static_cast<std::size_t>(portee + 1)]; }
    int32_t& consonnes(int portee) { return Consonnes[static_cast<std::size_t>(portee + 1)]; }
    int32_t total(int portee) const { return Total[static_cast<std::size_t>(portee + 1)]; }
    int32_t voyelles(int portee) const { return Voyelles[static_cast<std::size_t>(portee + 1)]; }
    int32_t consonnes(int portee) const { return Consonnes[static_cast<std::size_t>(portee + 1)]; }

    // Analyses one name into its scope (nothing at all when the trimmed text is empty). Returns the number
    // the page prints for it: Total of the scope for axe 0, the whole-name vowel or consonant sum for 1
    // and 2.
    int32_t AnalyseNom(int16_t portee, int16_t axe, std::string_view texte);

    // Start of the natal name part: clears Inclusion and Plans, the captures and their letters.
    void PrepareNatal();

    // The whole natal name analysis of a chart without drawing: everything it fills is cleared first, so two
    // calls give the same results as the natal page.
    void AnalyseTheme(const FicheTheme& fiche);

    // The initials of the whole name and the sum of their digits.
    void Initiales(const FicheTheme& fiche);

    // True when digit n (1..9) occurs in no analysed letter; false for any other n.
    bool EstManquant(int32_t n) const;
};

} // namespace num
