/*
 * Finds the karmic debts 13, 14, 16 and 19 of a natal study by following the reduction chain of
 * five raw numbers, and records where each one was found.
 */
#include "calc/DettesKarmiques.h"

namespace num {

std::string_view NomSourceDette(SourceDette s) {
    switch (s) {
    case SourceDette::CheminDeVie:
        return "Chemin de Vie";
    case SourceDette::Expression:
        return "Expression";
    case SourceDette::Intime:
        return "Intime";
    case SourceDette::Realisation:
        return "Réalisation";
    case SourceDette::JourDeNaissance:
        break;
    }
    return "jour de naissance";
}

// The chain stops with 0 once it reaches a digit, 11 or 22, and at once for n <= 0. Example: 49
// sums to 13, a debt; 29 sums to 11 and gives 0.
int32_t DetteDeLaReduction(int64_t n) {
    while (n > 0) {
        if (n == 13 || n == 14 || n == 16 || n == 19) return static_cast<int32_t>(n);
        if (n <= 9 || n == 11 || n == 22) break;
        n = SommeChiffres(n);
    }
    return 0;
}

std::vector<DetteKarmique> DettesKarmiques(const EtudeNatale& e) {
    const AnalyseNoms& a = e.Noms;
    const std::pair<int64_t, SourceDette> sources[] = {
        {e.Chemin.brut, SourceDette::CheminDeVie},
        {a.Expression, SourceDette::Expression},
        {a.voyelles(PorteeNomEntier), SourceDette::Intime},
        {a.consonnes(PorteeNomEntier), SourceDette::Realisation},
        {e.Naissance.JourN, SourceDette::JourDeNaissance}};
    std::vector<DetteKarmique> dettes;
    // A number whose chain holds no debt adds nothing, so the vector may be empty.
    for (const auto& [n, s] : sources)
        if (const int32_t d = DetteDeLaReduction(n)) dettes.push_back({d, s});
    return dettes;
}

} // namespace num
