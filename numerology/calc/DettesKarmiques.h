#pragma once

#include "calc/EtudeNatale.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace num {

// Where a karmic debt lies, in the order the studies list them.
enum class SourceDette { CheminDeVie, Expression, Intime, Realisation, JourDeNaissance };

// "Chemin de Vie", "Expression", "Intime", "Réalisation", "jour de naissance" (UTF-8).
std::string_view NomSourceDette(SourceDette s);

struct DetteKarmique {
    int32_t nombre = 0; // 13, 14, 16 or 19
    SourceDette source = SourceDette::CheminDeVie;
    bool operator==(const DetteKarmique&) const = default;
};

// The debt met on the way from n down to its digit (master numbers kept), or 0: a chain passes through
// 13..19 at most once.
int32_t DetteDeLaReduction(int64_t n);

// The debts of the Chemin de Vie (the reckoning the natal page prints), Expression, Intime, Réalisation and
// day of birth (a company's day of creation), in that order.
std::vector<DetteKarmique> DettesKarmiques(const EtudeNatale& e);

} // namespace num
