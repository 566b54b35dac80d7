/*
 * Cuts the life timeline into the stretches between its limits, and cuts a vertical limit line so
 * it skips the texts it crosses. SegmentsFrise sorts the five limits and keeps each one's kind. It
 * then walks them left to right, closing a segment at each limit and moving on the cycle or the
 * réalisation. MorceauxDeLimite keeps the text bands the line passes through, sorts them by top
 * and returns the gaps between them.
 */
#include "pages/Frise.h"

#include <algorithm>
#include <utility>

namespace num {

std::vector<SegmentFrise> SegmentsFrise(double debut, double fin, const std::array<double, 5>& limites,
                                        const std::array<int32_t, 3>& cycles,
                                        const std::array<int32_t, 4>& realisations) {
    struct Limite {
        double x;
        int genre; // 0, 1: end of cycle 1, 2; 2, 3, 4: end of réalisation 1, 2, 3
    };
    std::array<Limite, 5> l;
    for (int i = 0; i < 5; ++i)
        l[size_t(i)] = {limites[size_t(i)], i};
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 5; ++j)
            if (l[i].x > l[j].x) std::swap(l[i], l[j]);

    std::vector<SegmentFrise> segments;
    size_t cycle = 0, realisation = 0;
    double x = debut;
    // The loop runs six times; the sixth segment ends at fin.
    for (size_t k = 0; k <= l.size(); ++k) {
        const double bout = k < l.size() ? l[k].x : fin;
        segments.push_back({x, bout, cycles[cycle], realisations[realisation]});
        if (k == l.size()) break;
        // Kinds 0 and 1 move to cycles 1 and 2, kinds 2 to 4 to réalisations 1 to 3; e.g. the end
        // of réalisation 2 (kind 3) sets index 2.
        if (l[k].genre < 2)
            cycle = std::min<size_t>(2, size_t(l[k].genre) + 1);
        else
            realisation = std::min<size_t>(3, size_t(l[k].genre) - 1);
        x = bout;
    }
    return segments;
}

std::vector<std::pair<double, double>> MorceauxDeLimite(double x, double haut, double bas,
                                                        const std::vector<BandeTexte>& textes) {
    std::vector<BandeTexte> coupes;
    for (const BandeTexte& b : textes)
        if (x > b.x1 && x < b.x2 && b.y2 > haut && b.y1 < bas) coupes.push_back(b);
    std::sort(coupes.begin(), coupes.end(),
              [](const BandeTexte& a, const BandeTexte& b) { return a.y1 < b.y1; });
    std::vector<std::pair<double, double>> morceaux;
    double y = haut;
    for (const BandeTexte& b : coupes) {
        if (b.y1 > y) morceaux.emplace_back(y, b.y1);
        // The max keeps y from moving back up when bands overlap.
        y = std::max(y, b.y2);
    }
    // Nothing is added when a band reaches bas, so a fully covered line gives an empty list.
    if (y < bas) morceaux.emplace_back(y, bas);
    return morceaux;
}

} // namespace num
