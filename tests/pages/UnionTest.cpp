/*
 * Tests for the union chart drawing, which places a first and a second theme on one page and
 * records every text, stroke and circle in a surface. The Union fixture builds the state, the
 * recording surface, the table of positions, the scripted dialogs and the page, and it fills two
 * fixed themes. Each test calls dessine() and then checks the recorded texts, the strokes, and the
 * X/Y positions noted in Reperes. On screen the two charts sit side by side, on paper they are
 * stacked, and with no second theme the drawing only shows a message.
 */
#include "Outils.h"
#include "calc/Cp1252.h"
#include "pages/GraphiqueUnion.h"
#include "pages/Page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>

using num::SurfaceEnregistree;

namespace {

// Builds a theme from UTF-8 strings converted to the code page, with the surname in Noms[0], the
// first name in Noms[1] and the birth date as day, month and year; every other field keeps its
// default.
num::FicheTheme fiche(int16_t genre, const char* nom, const char* prenom, int16_t j, int16_t m, int16_t a) {
    num::FicheTheme f;
    f.Genre = genre;
    f.Noms[0] = num::utf8VersCp1252(nom);
    f.Noms[1] = num::utf8VersCp1252(prenom);
    f.JourNaiss = j;
    f.MoisNaiss = m;
    f.AnneeNaiss = a;
    return f;
}

// The page is built from references to the four members above it, so they must stay declared
// before page, because members are initialised in declaration order.
struct Union {
    num::EtatAppli etat;
    SurfaceEnregistree surface;
    num::Reperes reperes;
    pagestest::DialoguesNotes dialogues;
    num::Page page;

    // papier chooses the surface's size and its fourth argument; Sortie becomes 2 for paper and 1
    // for screen.
    explicit Union(bool papier = false)
        : surface(papier ? 11906 : 1280 * 15, papier ? 16838 : 800 * 15, 15, papier),
          page(etat, surface, reperes, dialogues) {
        etat.Sortie = papier ? 2 : 1;
        etat.ThemeCourant = fiche(num::GenrePersonne, "Dupont", "Jean", 17, 7, 1975);
        etat.ThemeSecond = fiche(num::GenreSimplifie, "Durand", "Marie", 5, 3, 1980);
        // The second theme's reference year is the one the tests expect to see drawn, as "1996 =
        // ".
        etat.ThemeSecond.AnneeRef = 1996;
        etat.ThemeCourant.AnneeRef = 2026; // not the union year
        page.DateDuJour = "samedi 12 décembre 2026";
    }
    void dessine() { num::GraphiqueUnion(page); }
    // Returns what surface.cherche finds for t; callers check it against nullptr before using it.
    const SurfaceEnregistree::Texte* texte(const std::string& t) const { return surface.cherche(t); }
};

} // namespace

TEST(GraphiqueUnion, OnScreenTheChartsStandSideBySideWithoutMarks) {
    Union u;
    u.dessine();
    // Drawing the union switches the current study to 5.
    EXPECT_EQ(u.etat.EtudeCourante, 5);
    EXPECT_TRUE(u.dialogues.messages.empty());
    EXPECT_TRUE(pagestest::contient(u.surface, "Graphique union ou association"));

    // Every number registered on its drawn value; the second chart to the right, on the same rows.
    for (int id : {3, 4, 5, 6, 16, 19, 20, 21, 22, 23}) {
        // Ids 3, 4, 5, 6 and 16 belong to the first chart and 19 to 23 to the second; an X of 0
        // means no position was noted.
        const double x = u.reperes.RepereX[size_t(id)], y = u.reperes.RepereY[size_t(id)];
        ASSERT_NE(x, 0) << id;
        const auto* t = pagestest::texteEn(u.surface, x, y);
        ASSERT_NE(t, nullptr) << id;
        EXPECT_TRUE(t->gras) << id;
    }
    // Pairs each first-chart id with its counterpart in the second chart: 3 with 19, 4 with 20, 5
    // with 21, 6 with 23 and 16 with 22.
    for (auto [a, b] : {std::pair{3, 19}, {4, 20}, {5, 21}, {6, 23}, {16, 22}}) {
        EXPECT_EQ(u.reperes.RepereY[size_t(a)], u.reperes.RepereY[size_t(b)]) << a;
        EXPECT_GT(u.reperes.RepereX[size_t(b)], u.reperes.RepereX[size_t(a)]) << a;
    }
    // Both personal years are those of the second chart's reference year, each with its own birthday.
    EXPECT_EQ(pagestest::texteEn(u.surface, u.reperes.RepereX[16], u.reperes.RepereY[16])->texte, "AP 4");
    EXPECT_EQ(pagestest::texteEn(u.surface, u.reperes.RepereX[22], u.reperes.RepereY[22])->texte, "AP 6");
    EXPECT_TRUE(pagestest::contient(u.surface, "1996 = "));
    EXPECT_TRUE(pagestest::contient(u.surface, "après 2028"));

    // Chains with " =" and no mark: the frame is the only drawing besides the texts.
    const auto* date = u.texte("17-7-1975");
    ASSERT_NE(date, nullptr);
    // lc is twelve times the date's text size; the row is read from nine such steps right of the
    // date, and only its first 13 characters are compared.
    const double lc = date->taille * 12;
    EXPECT_EQ(pagestest::rangee(u.surface, date->y, date->x + 9 * lc, lc).substr(0, 13), " =37 =10 = 1 ");
    EXPECT_TRUE(u.surface.cercles().empty());
    EXPECT_EQ(u.surface.traits().size(), 4u);

    // Side by side inside the frame, clear of each other.
    const auto* j = u.texte("J");
    const auto* m = u.texte("M");
    ASSERT_TRUE(j && m);
    EXPECT_EQ(j->y, m->y);
    for (const auto& t : u.surface.textes()) {
        EXPECT_GE(t.x, u.page.CadreGauche) << t.texte;
        // One unit of slack is allowed past the right edge of the frame.
        EXPECT_LE(t.x + pagestest::largeur(t), u.page.CadreDroite + 1) << t.texte;
    }
}

TEST(GraphiqueUnion, PrintedTheSecondChartComesBelowTheFirst) {
    Union u(true);
    // A position noted as if by the screen; the paper drawing must leave it at 10.
    u.reperes.note(16, 10, 10);
    u.dessine();
    const auto* j = u.texte("J");
    const auto* m = u.texte("M");
    ASSERT_TRUE(j && m);
    // Stacked: the second chart starts within one unit of the first one's left edge and lies below
    // its "AP 4".
    EXPECT_NEAR(m->x, j->x, 1);
    const auto* ap1 = u.texte("AP 4");
    ASSERT_TRUE(ap1);
    EXPECT_GT(m->y, ap1->y);
    // The line under the header, the comment box, and the positions of the screen left alone.
    bool ligne = false;
    for (const auto& l : u.surface.traits())
        ligne = ligne || (l.y1 == u.page.MargeHaut && l.y2 == u.page.MargeHaut && l.x1 == u.page.CadreGauche);
    EXPECT_TRUE(ligne);
    EXPECT_TRUE(pagestest::contient(u.surface, "Commentaires :"));
    EXPECT_EQ(u.reperes.RepereX[16], 10);
    EXPECT_EQ(u.surface.finsDocument(), 1);
    for (const auto& t : u.surface.textes())
        EXPECT_LE(t.y + t.taille * 23, u.page.CadreBas) << t.texte;
}

TEST(GraphiqueUnion, ThePartialSumsOfShortNamesStayApart) {
    for (bool papier : {false, true})
        for (auto [nom, prenom] : {std::pair{"Martin", "Paul"}, {"Roy", "Eve"}, {"Dupont", "Jean"}}) {
            Union u(papier);
            u.etat.ThemeCourant = fiche(num::GenrePersonne, nom, prenom, 17, 7, 1975);
            // Both themes carry the same names, so the two charts show the same partial sums.
            u.etat.ThemeSecond = fiche(num::GenreSimplifie, nom, prenom, 5, 3, 1980);
            u.dessine();
            const double lc = u.page.TailleCorps() * 12;
            std::set<double> lignes;
            // The rows are the distinct heights of all recorded texts.
            for (const auto& t : u.surface.textes())
                lignes.insert(t.y);
            // One chain ends with its value, the next starts with " =": a digit glued to "=" reads as one.
            for (double y : lignes) {
                // Reads each row from the left edge in steps of lc; the scan starts at 1 because
                // each character is compared with the one before it.
                const std::string r = pagestest::rangee(u.surface, y, 0, lc);
                for (size_t i = 1; i < r.size(); ++i)
                    EXPECT_FALSE(r[i] == '=' && std::isdigit(static_cast<unsigned char>(r[i - 1])))
                        << prenom << " " << nom << (papier ? " papier: " : " écran: ") << r;
            }
        }
}

TEST(GraphiqueUnion, WithoutASecondChartOnlyTheMessage) {
    Union u;
    // An empty theme counts as no second chart.
    u.etat.ThemeSecond = num::FicheTheme{};
    u.etat.EtudeCourante = 3;
    u.dessine();
    EXPECT_EQ(u.dialogues.messages,
              std::vector<std::string>{"Introduire un Nouveau nom ou Ouvrir un thème numérologique"});
    // Nothing is drawn and nothing is erased, and the current study keeps the value it had before.
    EXPECT_TRUE(u.surface.vide());
    EXPECT_EQ(u.surface.effacements(), 0);
    EXPECT_EQ(u.etat.EtudeCourante, 3);
}

TEST(GraphiqueUnion, OnScreenLongNamesKeepTheSecondChartClearOfTheHeader) {
    // Beside the first chart but below the header when the frame is wide enough, else below the first.
    struct Cas {
        const char* nom;
        const char* prenom;
        bool aCote;
    };
    // The same long first theme is drawn with two second names: the shorter one fits beside it,
    // the longer one does not.
    for (const Cas c : {Cas{"Delacroix-Beaumarchais", "Marie-Françoise", true},
                        Cas{"Delacroix-Beaumarchais de Saint-Exupéry", "Marie-Françoise", false}}) {
        Union u;
        u.etat.ThemeCourant =
            fiche(num::GenrePersonne, "Lefèvre-Aubé-Martin de la Tour", "Jean-Baptiste", 29, 2, 1960);
        u.etat.ThemeSecond.Noms[0] = num::utf8VersCp1252(c.nom);
        u.etat.ThemeSecond.Noms[1] = num::utf8VersCp1252(c.prenom);
        u.dessine();
        const auto& r = u.reperes;
        if (c.aCote) {
            EXPECT_GT(r.RepereX[19], r.RepereX[3]) << c.nom;
            EXPECT_GT(r.RepereY[20], u.page.YEntete) << c.nom;
        } else {
            // Below: id 20 comes under the first chart's id 16, and ids 16 and 22 start within one
            // unit of each other.
            EXPECT_GT(r.RepereY[20], r.RepereY[16]) << c.nom;
            EXPECT_NEAR(r.RepereX[16], r.RepereX[22], 1) << c.nom;
        }
        for (const auto& t : u.surface.textes()) {
            // Only texts in the region left of and above the header's corner must end before
            // XEntete.
            if (t.x < u.page.XEntete && t.y < u.page.YEntete) {
                EXPECT_LE(t.x + pagestest::largeur(t), u.page.XEntete) << t.texte;
            }
            EXPECT_LE(t.x + pagestest::largeur(t), u.page.CadreDroite) << t.texte;
        }
    }
}
