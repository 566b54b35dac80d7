/*
 * Keeps, in rounded twips, the centre of each identified number and the named rectangles of the
 * others, so that a point on the screen page can be matched to what is drawn there.
 */
#include "pages/Reperes.h"

#include <cmath>

namespace num {

void Reperes::note(int id, double x, double y, const std::string& valeur) {
    if (id < 0 || id >= Taille) return;
    RepereX[size_t(id)] = int32_t(std::lround(x));
    RepereY[size_t(id)] = int32_t(std::lround(y));
    Valeurs[size_t(id)] = valeur;
}

void Reperes::zone(double x1, double y1, double x2, double y2, std::string nom) {
    Zones.push_back({int32_t(std::lround(x1)), int32_t(std::lround(y1)), int32_t(std::lround(x2)),
                     int32_t(std::lround(y2)), std::move(nom)});
}

const std::string& Reperes::nomEn(double x, double y) const {
    static const std::string aucun;
    // Zones are searched in the order they were added, so the first one holding the point wins;
    // right and bottom edges are left out.
    for (const Zone& z : Zones)
        if (x >= z.x1 && x < z.x2 && y >= z.y1 && y < z.y2) return z.nom;
    return aucun;
}

} // namespace num
