/*
 * Tests for the month study page: each test builds a chart for a chosen month with berard, draws
 * the page through pagestest::Dessin, then reads the recorded texts, their positions and the
 * marks. Values are checked against num::CalculeMois, and commencantPar counts texts by prefix,
 * which is how the day rows are counted.
 */
#include "Dessin.h"
#include "calc/EtudeMois.h"
#include "pages/EtudeMois.h"

#include <gtest/gtest.h>

using pagestest::Dessin;

namespace {

// A fixed person born 23 August 1974; mois and annee become the reference month and year the page
// is drawn for.
num::FicheTheme berard(int16_t mois, int16_t annee) {
    num::FicheTheme f = pagestest::theme(num::GenrePersonne, {"Bérard-Lemoine", "Hélène"}, 23, 8, 1974);
    f.MoisRef = mois;
    f.AnneeRef = annee;
    return f;
}

// Count of the texts starting with p.
int commencantPar(const Dessin& d, const std::string& p) {
    // Matches by prefix rather than whole text because captions are padded; an empty p would count
    // every text.
    int n = 0;
    for (const auto& t : d.surface.textes())
        if (t.texte.rfind(p, 0) == 0) ++n;
    return n;
}

} // namespace

TEST(EtudeMois, ListsEveryDayOfTheMonthWithItsPersonalDayAndEssence) {
    struct Cas {
        int16_t mois, annee;
        const char* titre;
        int jours;
    };
    // February 2024 gives a leap month of 29 days, February 2026 a common one of 28, December 2026
    // a month of 31.
    for (const Cas& c : {Cas{2, 2024, "Pour Février 2024", 29}, Cas{2, 2026, "Pour Février 2026", 28},
                         Cas{12, 2026, "Pour Décembre 2026", 31}}) {
        Dessin d(berard(c.mois, c.annee));
        d.dessine(&num::NumeroCal::EtudeMois);
        EXPECT_EQ(d.etat.EtudeCourante, 6);
        ASSERT_NE(d.surface.cherche(c.titre), nullptr) << c.titre;
        EXPECT_TRUE(d.surface.cherche(c.titre)->gras);
        // Captions padded to 21 characters; the accented one counts "è" as one.
        EXPECT_EQ(commencantPar(d, "Essence journalière  "), c.jours) << c.titre;
        EXPECT_TRUE(pagestest::contient(d.surface, "Mois Personnel       "));
        EXPECT_TRUE(pagestest::contient(d.surface, "Essence Mensuelle    "));
        EXPECT_TRUE(pagestest::contient(d.surface, "01: Jour Personnel   "));
        const std::string dernier = std::to_string(c.jours) + ": Jour Personnel   ";
        EXPECT_TRUE(pagestest::contient(d.surface, dernier)) << dernier;
        // Nothing beyond the last day: for February 2024 no text may start with "30:".
        EXPECT_EQ(commencantPar(d, std::to_string(c.jours + 1) + ":"), 0);
        // Days follow one another line by line, left column and right column on the same line.
        const auto* premier = d.surface.cherche("01: Jour Personnel   ");
        const auto* second = d.surface.cherche("02: Jour Personnel   ");
        const auto* essence = d.surface.cherche("Essence journalière  ");
        // Consecutive days are taken to stand 23 times the text size apart, within one unit.
        EXPECT_NEAR(second->y - premier->y, premier->taille * 23, 1);
        EXPECT_EQ(essence->y, premier->y);
        EXPECT_GT(essence->x, premier->x + pagestest::largeur(*premier));

        const auto e = num::CalculeMois(d.etat.ThemeCourant, c.mois, c.annee);
        // Ids 7 and 8 are expected to read back the personal month and the monthly essence as
        // drawn.
        EXPECT_EQ(d.lu(7), std::to_string(e.MoisPersonnel));
        EXPECT_EQ(d.lu(8), std::to_string(e.EssenceMensuelle));
        // No marks: the frame's four lines and nothing else.
        EXPECT_EQ(d.surface.traits().size(), 4u);
        EXPECT_TRUE(d.surface.cercles().empty());
    }
}

TEST(EtudeMois, DayChainsReduceTheRawSums) {
    // December 2026: personal month 8 (5 + 12 = 17), day 2: 8 + 2 = 10 = 1, essence 5 + 8 + 1 = 14 = 5.
    Dessin d(berard(12, 2026));
    d.dessine(&num::NumeroCal::EtudeMois);
    const auto* jour = d.surface.cherche("02: Jour Personnel   ");
    ASSERT_NE(jour, nullptr);
    // The cell width handed to pagestest::rangee when a row is read.
    const double lc = 12 * d.page.TailleCorps();
    // The chain after a caption, as read cell by cell.
    auto chaine = [&](const num::SurfaceEnregistree::Texte& libelle) {
        return pagestest::rangee(d.surface, libelle.y, libelle.x + pagestest::largeur(libelle), lc)
            .substr(0, 10);
    };
    // Each step sits in a two-character cell after " = ", so the first ten characters hold exactly
    // two steps; a third step is cut off.
    EXPECT_EQ(chaine(*jour), " = 10 =  1");
    for (const auto& t : d.surface.textes())
        if (t.texte == "Essence journalière  " && std::abs(t.y - jour->y) < 1) {
            EXPECT_EQ(chaine(t), " = 14 =  5");
        }
    EXPECT_EQ(chaine(*d.surface.cherche("Mois Personnel       ")), " = 17 =  8");
    EXPECT_EQ(chaine(*d.surface.cherche("Essence Mensuelle    ")), " = 13 =  4");
}

TEST(EtudeMois, ThreeStepChainsStayClearOfTheRightColumn) {
    // December 2026: days 29 to 31 have three steps (8 + 29 = 37 = 10 = 1).
    for (bool papier : {false, true}) {
        Dessin d(berard(12, 2026), 1280, papier);
        d.dessine(&num::NumeroCal::EtudeMois);
        const double lc = 12 * d.page.TailleCorps();
        // One right-column caption per day, so December must yield 31 rows on screen and on paper
        // alike.
        int rangees = 0;
        for (const auto& droite : d.surface.textes()) {
            if (droite.texte != "Essence journalière  ") continue;
            double fin = 0; // where the left column's chain ends on that row
            for (const auto& t : d.surface.textes())
                if (std::abs(t.y - droite.y) < 1 && t.x < droite.x)
                    fin = std::max(fin, t.x + pagestest::largeur(t));
            // At least two cells must separate the end of the left chain from the right column,
            // less one unit for rounding; on failure the whole row is printed.
            EXPECT_GE(droite.x - fin, 2 * lc - 1)
                << pagestest::rangee(d.surface, droite.y, d.page.MargeGauche, lc);
            ++rangees;
        }
        EXPECT_EQ(rangees, 31);
    }
}
