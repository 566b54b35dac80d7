#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace num {

// Where each number of the page on screen stands (RepereX/RepereY): its centre in twips by number
// identifier, 0 = none. Entry 0 takes the numbers drawn without an identifier; the tool tips read 1..40.
// Pages that draw many numbers of one kind (a value per year) name the cell of each instead: a zone.
class Reperes {
public:
    static constexpr int Taille = 41;

    std::array<int32_t, Taille> RepereX{};
    std::array<int32_t, Taille> RepereY{};
    // The value drawn there, as the page shows it ("" for a label without its own value).
    std::array<std::string, Taille> Valeurs{};

    // A rectangle of the page, twips, left and top included, and the name of the number drawn in it.
    struct Zone {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string nom;
    };
    std::vector<Zone> Zones;

    void efface() {
        RepereX.fill(0);
        RepereY.fill(0);
        Valeurs.fill({});
        Zones.clear();
    }
    // Identifiers outside 0..40 are not kept.
    void note(int id, double x, double y, const std::string& valeur = {});
    void zone(double x1, double y1, double x2, double y2, std::string nom);
    // The name of the zone holding the point, "" when none does.
    const std::string& nomEn(double x, double y) const;
};

} // namespace num
