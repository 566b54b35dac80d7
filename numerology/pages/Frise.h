#pragma once

#include <array>
#include <cstdint>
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

} // namespace num
