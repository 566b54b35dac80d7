#include "calc/Transits.h"

#include "calc/Lettres.h"

namespace num {

Transits CalculeTransits(const FicheTheme& fiche, int16_t genre) {
    Transits t;
    if (genre == GenreSimplifie) {
        const std::string w = LettresDuNom(fiche.Noms[1]) + LettresDuNom(fiche.Noms[0]);
        if (w.empty()) return t;
        for (int n = 1; n <= Transits::Derniere; ++n)
            t.Entree[static_cast<std::size_t>(n)] =
                std::string(1, w[static_cast<std::size_t>(n - 1) % w.size()]);
        return t;
    }

    // Names visited in this order each year; the surname last.
    constexpr int Ordre[7] = {1, 2, 3, 4, 5, 6, 0};
    std::array<std::string, 7> lettres;
    const int nbNoms = genre == GenreSociete ? 1 : 7;
    for (int i = 0; i < nbNoms; ++i)
        lettres[static_cast<std::size_t>(i)] = LettresDuNom(fiche.Noms[static_cast<std::size_t>(i)]);

    std::array<std::size_t, 7> position{}; // 1-based; 0 before the first year
    std::array<int32_t, 7> reste{};
    for (int n = 1; n <= Transits::Derniere; ++n) {
        std::string& texte = t.Entree[static_cast<std::size_t>(n)];
        for (const int i : Ordre) {
            const auto k = static_cast<std::size_t>(i);
            const std::string& l = lettres[k];
            if (l.empty()) continue;
            if (i == 0) texte += ' ';
            if (reste[k] == 0) {
                position[k] = position[k] % l.size() + 1;
                reste[k] = ValeurLettre(l[position[k] - 1]);
            }
            texte += l[position[k] - 1];
            --reste[k];
            if (i == 1) texte += ' ';
        }
    }
    return t;
}

} // namespace num
