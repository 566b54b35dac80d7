/*
 * Builds, for each year of life from 1 to 121, the letters active in a chart's names. A simplified
 * entry takes one letter per year, cycling through the first given name followed by the surname.
 * Otherwise each name keeps its current letter for as many years as ValeurLettre gives it, then
 * moves to its next letter, wrapping at its end. All names advance together, year by year.
 */
#include "calc/Transits.h"

#include "calc/Lettres.h"

namespace num {

Transits CalculeTransits(const FicheTheme& fiche, int16_t genre) {
    Transits t;
    if (genre == GenreSimplifie) {
        const std::string prenom = LettresDuNom(fiche.Noms[1]);
        const std::string w = prenom + LettresDuNom(fiche.Noms[0]);
        if (w.empty()) return t;
        for (int n = 1; n <= Transits::Derniere; ++n) {
            const auto k = static_cast<std::size_t>(n);
            // Year n takes letter (n - 1) modulo the joined length. With "ANA" + "BO", year 6
            // wraps back to the first A.
            const std::size_t i = (k - 1) % w.size();
            t.Entree[k] << std::string_view(w).substr(i, 1);
            (i < prenom.size() ? t.Prenom : t.Nom)[k] = w[i];
        }
        return t;
    }

    // Names visited in this order each year, the surname last; names without letters are left out.
    struct Nom {
        std::string lettres;
        bool prenom = false, famille = false, prenom2 = false;
        std::size_t position = 0; // 1-based; 0 before the first year
        int32_t reste = 0;
    };
    std::array<Nom, 7> noms;
    std::size_t nb = 0;
    const int nbNoms = genre == GenreSociete ? 1 : 7;
    for (const int i : {1, 2, 3, 4, 5, 6, 0}) {
        // A company keeps only index 0, the surname, and every other index is skipped.
        if (i >= nbNoms) continue;
        std::string l = LettresDuNom(fiche.Noms[static_cast<std::size_t>(i)]);
        if (l.empty()) continue;
        noms[nb++] = {std::move(l), i == 1, i == 0, i == 2};
    }

    for (int n = 1; n <= Transits::Derniere; ++n) {
        TexteCourt& texte = t.Entree[static_cast<std::size_t>(n)];
        for (std::size_t k = 0; k < nb; ++k) {
            Nom& nom = noms[k];
            // The surname is set off by a leading blank and the first given name by a trailing
            // one. TexteCourt silently drops whatever passes its capacity.
            if (nom.famille) texte.ajoute(' ');
            // A name whose years are used up moves to its next letter, and the first year moves it
            // from position 0 to 1.
            if (nom.reste == 0) {
                nom.position = nom.position == nom.lettres.size() ? 1 : nom.position + 1;
                nom.reste = ValeurLettre(nom.lettres[nom.position - 1]);
            }
            const char lettre = nom.lettres[nom.position - 1];
            texte.ajoute(lettre);
            if (nom.prenom) t.Prenom[static_cast<std::size_t>(n)] = lettre;
            if (nom.famille) t.Nom[static_cast<std::size_t>(n)] = lettre;
            if (nom.prenom2) t.Prenom2[static_cast<std::size_t>(n)] = lettre;
            --nom.reste;
            if (nom.prenom) texte.ajoute(' ');
        }
    }
    return t;
}

} // namespace num
