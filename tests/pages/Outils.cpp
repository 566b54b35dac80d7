/*
 * Reads back what a recording surface kept: one row of texts laid out as characters by cell, the
 * text whose box holds a point, a text's width, and whether some text was drawn.
 */
#include "Outils.h"

#include <cmath>
#include <map>

namespace pagestest {

std::string rangee(const num::SurfaceEnregistree& s, double y, double x0, double lc) {
    std::map<int, std::string> cellules;
    for (const auto& t : s.textes()) {
        if (std::abs(t.y - y) > 1) continue;
        // Each text goes to its nearest cell, and when two share a cell the later one wins.
        const int k = int(std::lround((t.x - x0) / lc));
        if (k >= 0) cellules[k] = t.texte;
    }
    std::string r;
    int suivante = 0;
    for (const auto& [k, t] : cellules) {
        if (k < suivante) continue;
        // Empty cells read as spaces: a in cell 0 and b in cell 3 give a, two spaces, b.
        r.append(size_t(k - suivante), ' ');
        r += t;
        suivante = k + 1;
    }
    return r;
}

const num::SurfaceEnregistree::Texte* texteEn(const num::SurfaceEnregistree& s, double x, double y) {
    for (const auto& t : s.textes()) {
        const double l = largeur(t), h = t.taille * 23;
        if (x >= t.x && x <= t.x + l && y >= t.y && y <= t.y + h) return &t;
    }
    return nullptr;
}

double largeur(const num::SurfaceEnregistree::Texte& t) {
    int n = 0;
    for (unsigned char c : t.texte)
        if ((c & 0xC0) != 0x80) ++n;
    return n * t.taille * 12;
}

bool contient(const num::SurfaceEnregistree& s, const std::string& t) {
    return s.cherche(t) != nullptr;
}

} // namespace pagestest
