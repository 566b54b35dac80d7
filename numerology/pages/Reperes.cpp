#include "pages/Reperes.h"

#include <cmath>

namespace num {

void Reperes::note(int id, double x, double y, const std::string& valeur) {
    if (id < 0 || id >= Taille) return;
    RepereX[size_t(id)] = int32_t(std::lround(x));
    RepereY[size_t(id)] = int32_t(std::lround(y));
    Valeurs[size_t(id)] = valeur;
}

} // namespace num
