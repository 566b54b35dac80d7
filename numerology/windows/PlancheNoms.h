#pragma once

#include "texts/AtelierNoms.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace num {

class Surface;

// The rows of a comparison, shared by the window's table and the printed sheet.
inline constexpr int NbLignesNoms = 13;
inline constexpr std::array<std::string_view, NbLignesNoms> LibellesLignesNoms = {
    "Expression",        "Intime",           "Réalisation",     "Actif",
    "Héréditaire",       "Initiales",        "Nombre Cosmique", "Inclusion",
    "Nombres manquants", "Dettes karmiques", "Plan dominant",   "Bilan",
    "Texte court"};
// The rows that carry an agreement with the Chemin de Vie: Expression, Intime, Réalisation.
inline constexpr int LigneAccord(int ligne) {
    return ligne <= 2 ? ligne : -1;
}

// What a cell shows (UTF-8): "+ 37 = 10 = 1" for an Expression that agrees, "—" for what a variant
// does not have.
std::string TexteCaseNoms(const ColonneNoms& c, int ligne);
// "37 = 10 = 1"
std::string TexteChaine(const Chaine& c);
// "+", "○", "−"; "" without a verdict.
std::string_view SigneAccord(Accord a);
// Colours (0x00BBGGRR) of the verdicts: green, amber, red; black without one.
int32_t CouleurAccord(Accord a);
// The heading of a column: its number and name, with a star for the best variants.
std::string EnteteNoms(const AtelierNoms& atelier, int i);

// A row that says nothing for these variants: the Héréditaire of a company is its Expression again.
bool LigneNomsMasquee(const AtelierNoms& atelier, int ligne);

// The sheet of a comparison on one page of any surface (printer, PDF, the tests' recording surface);
// signature: the practitioner's line under the date, none when "".
void DessinePlancheNoms(Surface& s, const AtelierNoms& atelier, const std::string& titre,
                        const std::string& signature = {});

} // namespace num
