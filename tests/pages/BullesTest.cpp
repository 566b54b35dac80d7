/*
 * Each row's page procedure is drawn on the recording surface. For every identifier the row lists,
 * the test checks that the page stored a non-zero position for it, and that a tooltip helper moved
 * to that position shows the identifier's name. Identifiers from all rows are gathered in one set.
 * The last loop then requires that every identifier with a non-empty name is exercised by at least
 * one row.
 */
#include "Dessin.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeMois.h"
#include "pages/EtudeNaissance.h"
#include "pages/GraphiqueUnion.h"
#include "windows/InfoBulles.h"

#include <gtest/gtest.h>

#include <set>

using pagestest::Dessin;
using pagestest::theme;

namespace {

// One row of the table: a label for failure messages, the chart drawn, the page procedure, and the
// identifiers expected to carry a position afterwards.
struct PageAvecBulles {
    const char* page;
    num::FicheTheme fiche;
    void (*procedure)(num::Page&);
    std::vector<int> ids; // the identifiers this page registers for this chart
};

// Gives the chart a fixed reference year and month, so the pages drawn from it see the same date
// on every run.
num::FicheTheme avecDate(num::FicheTheme f) {
    f.AnneeRef = 2026;
    f.MoisRef = 2;
    return f;
}

// One row per page and kind of chart; a page of its own adds its rows here.
std::vector<PageAvecBulles> pages() {
    const num::FicheTheme personne =
        avecDate(theme(num::GenrePersonne, {"Dupont", "Jean", "Marie"}, 17, 7, 1975));
    const num::FicheTheme simplifie = avecDate(theme(num::GenreSimplifie, {"Martin", "Élise"}, 3, 11, 1990));
    const num::FicheTheme societe =
        avecDate(theme(num::GenreSociete, {"SARL Les Éditions du Cèdre"}, 12, 4, 2004));
    return {
        {"natal", personne, &num::EtudeNaissance, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 23}},
        {"natal simplifié", simplifie, &num::EtudeNaissance, {9, 10}},
        {"natal société", societe, &num::EtudeNaissance, {3, 24}},
        {"année",
         personne,
         &num::NumeroCal::EtudeAnnee,
         {16, 17, 18, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37}},
        {"année société",
         societe,
         &num::NumeroCal::EtudeAnnee,
         {16, 17, 18, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37}},
        {"mois", personne, &num::NumeroCal::EtudeMois, {7, 8}},
        // The union graph of the person with a second person (set up by the test).
        {"union", personne, &num::GraphiqueUnion, {3, 4, 5, 6, 16, 19, 20, 21, 22, 23}},
    };
}

} // namespace

TEST(InfoBulles, EveryIdentifierOfTheTableIsRegisteredOnThePageThatShowsIt) {
    std::set<int> couverts;
    for (const PageAvecBulles& p : pages()) {
        Dessin d(p.fiche);
        // The second chart is set on every drawing, not only on the union row; the other rows just
        // leave it unused.
        d.etat.ThemeSecond = avecDate(theme(num::GenrePersonne, {"Durand", "Claire"}, 2, 2, 1980));
        d.dessine(p.procedure);
        for (int id : p.ids) {
            couverts.insert(id);
            const float x = float(d.reperes.RepereX[size_t(id)]), y = float(d.reperes.RepereY[size_t(id)]);
            // A zero coordinate is taken to mean the page never registered this identifier.
            ASSERT_NE(x, 0) << p.page << " " << id;
            ASSERT_NE(y, 0) << p.page << " " << id;
            // The mouse resting on the number names it.
            num::InfoBulles bulles;
            bulles.deplacement(x, y, d.reperes);
            EXPECT_EQ(bulles.bulle(), num::InfoBulles::nomIdentifiant(id)) << p.page << " " << id;
            // Without this, an identifier whose name and tooltip were both empty would pass the
            // equality above.
            EXPECT_NE(bulles.bulle(), "") << p.page << " " << id;
        }
    }
    // Starts at 1, so identifier 0 is never required to be covered.
    for (int id = 1; id < num::Reperes::Taille; ++id)
        if (!num::InfoBulles::nomIdentifiant(id).empty()) {
            EXPECT_TRUE(couverts.count(id)) << id;
        }
}
