#include "calc/Accords.h"

#include "calc/DateNaissance.h"
#include "calc/Reductions.h"

#include <array>
#include <string_view>

namespace num {
namespace {

// Rank of a number in the 11 x 11 tables: 1..9, then 11 and 22; 0 when it has none.
int rang(int32_t n) {
    return n >= 1 && n <= 9 ? n : n == 11 ? 10 : n == 22 ? 11 : 0;
}

// The cell of an 11 x 11 table; a blank when the row is not in the table or too short.
char cellule(const std::array<std::string_view, 11>& lignes, int32_t a, int32_t b) {
    const int ligne = rang(a), colonne = rang(b);
    if (ligne == 0 || colonne == 0) return ' ';
    const std::string_view l = lignes[static_cast<std::size_t>(ligne - 1)];
    return static_cast<std::size_t>(colonne) <= l.size() ? l[static_cast<std::size_t>(colonne - 1)] : ' ';
}

constexpr std::array<std::string_view, 11> LignesPhrase = {
    "+ + + + ++ ", " +++-+ +  +", "+++ +++ ++ ", " + + +++--+", "+-+ +-+ +  ", " +++-+  +++",
    "+ +++ +   +", " + +   + ++", "+ +-++  +  ", "+ +- + + ++", " + + +++ ++"};
constexpr std::array<std::string_view, 11> LignesSigne = {
    "- + + + ++ ", " -++-+ +  +", "+++ +++ ++ ", " + - +++--+", "+-+ +-+ +  ", " +++--  +++",
    "+ +++ +   +", " + +   - ++", "+ +-++  -  ", "+ +- + + -+", " + + +++ +-"};

Verdict lit(const std::array<std::string_view, 11>& lignes, int32_t a, int32_t b) {
    if (a == 0 || rang(b) == 0) return Verdict::Aucun;
    const char c = cellule(lignes, a, b);
    return c == '+' ? Verdict::Accord : c == '-' ? Verdict::Desaccord : Verdict::Neutre;
}

} // namespace

Verdict AccordChemin(int32_t a, int32_t b) {
    return lit(LignesPhrase, a, b);
}

Verdict AccordEntente(int32_t a, int32_t b) {
    return lit(LignesSigne, a, b);
}

RealisationEnCours RealisationALaDate(const DateNaissance& n, int32_t cv, int32_t jour, int32_t mois,
                                      int32_t annee) {
    const AgesCycles ag = AgesDesCycles(cv).value_or(AgesCycles{});
    const int32_t a = annee - n.AnneeN;
    if (a < 0 || a > 9999) return {};
    // The Réalisation changes on the birthday of the year its age is reached.
    const bool avant = mois < n.MoisN || (mois == n.MoisN && jour < n.JourN);
    const int32_t fins[3] = {ag.r1, ag.r2, ag.r3};
    int rang = 3;
    for (int i = 0; i < 3; ++i) {
        if (a < fins[i] || a == fins[i]) {
            rang = a < fins[i] || avant ? i : i + 1;
            break;
        }
    }
    const int32_t q1 = Reduit(static_cast<int64_t>(n.MoisN) + n.JourN, 9);
    const int32_t q2 = Reduit(static_cast<int64_t>(n.JourN) + n.AnneeN, 9);
    const int32_t nombres[4] = {q1, q2, Reduit(q1 + q2, 9),
                                Reduit(static_cast<int64_t>(n.MoisN) + n.AnneeN, 9)};
    return {rang, nombres[rang]};
}

} // namespace num
