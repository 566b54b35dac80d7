#pragma once

#include "calc/EtudeNatale.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace num {

// One statement of the synthesis: the key of its text and the values of its place-holders (UTF-8).
struct Enonce {
    std::string cle;
    std::vector<std::pair<std::string, std::string>> codes;

    // "KEY|code|value|…", the request the text bases answer.
    std::string requete() const;
    bool operator==(const Enonce&) const = default;
};

// The chart's synthesis ("L'essentiel") as the course teaches it: the numbers that come back, the Chemin de
// Vie against the name, the inner and the outer number, resources and lacks tied to the défis and the
// periods that bring them back, the symbol, then the period lived at the date, and a conclusion for it.
std::vector<Enonce> Synthese(const EtudeNatale& natal, int32_t jour, int32_t mois, int32_t annee);

// The one plane called dominant (1 mental, 2 physical, 3 emotional, 4 intuitive), 0 for a name without
// letters. A tie goes to the plane listed first, as the interpretation lists them.
int PlanDominant(const AnalyseNoms& a);

} // namespace num
