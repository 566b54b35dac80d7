#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace num {

// One stretch of the life timeline between two limits, with the life cycle and the réalisation that hold
// there.
struct SegmentFrise {
    double debut = 0, fin = 0;
    int32_t cycle = 0, realisation = 0;
    bool operator==(const SegmentFrise&) const = default;
};

// The six segments of the timeline from debut to fin. limites: x of the ends of cycles 1 and 2, then of
// réalisations 1, 2 and 3, read left to right after an exchange sort. Two limits at the same x give an
// empty segment, which still has its numbers.
std::vector<SegmentFrise> SegmentsFrise(double debut, double fin, const std::array<double, 5>& limites,
                                        const std::array<int32_t, 3>& cycles,
                                        const std::array<int32_t, 4>& realisations);

// The band a text of the timeline takes (twips, page coordinates).
struct BandeTexte {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// The pieces, top to bottom, of a vertical line at x from haut to bas that go round the texts it would
// cross: the numbers of a segment narrower than they are, an age under the end of a réalisation.
std::vector<std::pair<double, double>> MorceauxDeLimite(double x, double haut, double bas,
                                                        const std::vector<BandeTexte>& textes);

} // namespace num
