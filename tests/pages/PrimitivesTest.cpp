/*
 * Checks the drawing primitives of Page against a recording surface. Banc builds the application
 * state, a SurfaceEnregistree, the position registers and note-taking dialogs, then a Page over
 * them, framed and set in the body font. Each test calls one primitive (EcritChaine, CadrePage,
 * the header, EcritCase, Pyramide, AnalyseNom) and reads back the recorded texts, lines, circles
 * and registered centres. Rows are read through rangee, so expected strings show spaces where
 * cells stay empty.
 */
#include "Outils.h"
#include "pages/Page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using num::Page;
using num::SurfaceEnregistree;
using pagestest::rangee;

namespace {

// The state, surface, registers and dialogs are declared before page, so they already exist when
// page is built over references to them.
struct Banc {
    num::EtatAppli etat;
    SurfaceEnregistree surface;
    num::Reperes reperes;
    pagestest::DialoguesNotes dialogues;
    Page page;

    // On paper the surface has a fixed sheet size; on screen it is the pixel width times 15 wide
    // and 700 × 15 high, so a width of 1024 gives 15360.
    explicit Banc(double largeurPixels = 1024, bool imprimante = false, int etude = 1)
        : surface(imprimante ? 11906 : largeurPixels * 15, imprimante ? 16838 : 700 * 15, 15, imprimante),
          page(etat, surface, reperes, dialogues) {
        // Sortie selects the output: 2 for paper, 1 for the screen.
        etat.Sortie = imprimante ? 2 : 1;
        etat.EtudeCourante = int16_t(etude);
        etat.ThemeCourant.Noms[0] = "DUPONT";
        etat.ThemeCourant.Noms[1] = "Jean";
        etat.ThemeCourant.JourNaiss = 17;
        etat.ThemeCourant.MoisNaiss = 7;
        etat.ThemeCourant.AnneeNaiss = 1975;
        page.DateDuJour = "samedi 12 décembre 2026";
        // CadrePage(true) sets the scale, margins and font sizes that the later steps and the
        // tests below read.
        page.CadrePage(true);
        // Chains and name rows start at x = 1000, the x0 that rangee is given when a row is read
        // back.
        page.XBloc = 1000;
        page.PoliceCorps();
    }

    // Draws a chain on the row y = 3000 and returns the row as read.
    std::string chaine(int id, int32_t valeur, int limite, int forme = num::SansMarque) {
        // Every chain goes on the row y = 3000, the row that both rangee and styles read.
        surface.CurrentY = 3000;
        int cellule = 0;
        // cellule is passed as the starting cell, here cell 0 for every chain.
        page.EcritChaine(id, page.TailleCorps(), page.Lc(), page.Hc(), cellule, valeur, limite, forme);
        return rangee(surface, 3000, page.XBloc, page.Lc());
    }

    // Bold and underline of the recorded digits of the row, as "b", "u" or "bu", in order.
    std::vector<std::string> styles() const {
        std::vector<std::string> r;
        for (const auto& t : surface.textes())
            if (t.y == 3000 && t.texte != "=")
                r.push_back(std::string(t.gras ? "b" : "") + (t.souligne ? "u" : ""));
        return r;
    }
};

} // namespace

TEST(EcritChaine, ReadsLikeThePrintedReduction) {
    struct Cas {
        int id;
        int32_t valeur;
        int limite;
        std::string lu;
        std::vector<std::string> styles;
    };
    // The reduction stops once the value is within the limit: 29 with limit 9 goes 29, 11, 2,
    // while with limit 22 it stops at 11. The final value is always bold; 11 and 22 are underlined
    // under ids 6 and 15 but not under 25 and 26.
    const Cas cas[] = {
        {6, 29, 9, " = 29 = 11 =  2", {"", "", "bu", "bu", "b"}},
        {6, 38, 9, " = 38 = 11 =  2", {"", "", "bu", "bu", "b"}},
        {15, 7, 9, " =  7", {"b"}},
        {15, 22, 22, " =  22", {"bu", "bu"}},
        {15, 29, 22, " = 29 =  11", {"", "", "bu", "bu"}},
        {25, 2011, 9999, " =  2011", {"b", "b", "b", "b"}},
        {26, 11, 9999, " =  11", {"b", "b"}},
        {25, 29, 9, " = 29 = 11 =  2", {"", "", "b", "b", "b"}},
    };
    for (const auto& c : cas) {
        // A fresh bench per case keeps one case's texts out of the next case's row.
        Banc b;
        EXPECT_EQ(b.chaine(c.id, c.valeur, c.limite), c.lu) << c.valeur;
        EXPECT_EQ(b.styles(), c.styles) << c.valeur << " id " << c.id;
    }
}

TEST(EcritChaine, RegistersTheCentreOfTheFinalValueAndDrawsItsMark) {
    Banc b;
    const double lc = b.page.Lc(), hc = b.page.Hc();
    b.chaine(6, 29, 9, num::MarqueCercle);
    // " = 29 = 11 = " fills 13 cells, one empty cell, then "2" in cell 14.
    EXPECT_EQ(b.reperes.RepereX[6], std::lround(1000 + 14 * lc + 0.5 * lc));
    // The registered centre is half a cell height below the row top.
    EXPECT_EQ(b.reperes.RepereY[6], std::lround(3000 + hc / 2));
    ASSERT_EQ(b.surface.cercles().size(), 1u);
    // The circle mark's radius is the body size times 20, drawn in Couleur[2].
    EXPECT_DOUBLE_EQ(b.surface.cercles()[0].rayon, b.page.TailleCorps() * 20);
    EXPECT_EQ(b.surface.cercles()[0].couleur, b.etat.Couleur[2]);

    struct Marque {
        int forme;
        size_t traits, cercles;
        double debut, fin;
        int couleur;
    };
    const double pi = std::numbers::pi;
    // Triangle adds three lines and the square one; the two half circles are single arcs over 0 to
    // π and π to 2π in Couleur[3]; no mark draws nothing.
    for (const Marque m :
         {Marque{num::MarqueTriangle, 3, 0, 0, 0, 2}, Marque{num::MarqueCarre, 1, 0, 0, 0, 2},
          Marque{num::MarqueDemiCercleHaut, 0, 1, 0, pi, 3},
          Marque{num::MarqueDemiCercleBas, 0, 1, pi, 2 * pi, 3}, Marque{num::SansMarque, 0, 0, 0, 0, 0}}) {
        Banc c;
        // The frame drawn by the constructor is already among the lines, so only the lines added
        // by the chain are counted.
        const size_t traitsAvant = c.surface.traits().size();
        c.chaine(6, 5, 9, m.forme);
        EXPECT_EQ(c.surface.traits().size() - traitsAvant, m.traits) << m.forme;
        ASSERT_EQ(c.surface.cercles().size(), m.cercles) << m.forme;
        if (m.cercles) {
            EXPECT_DOUBLE_EQ(c.surface.cercles()[0].debut, m.debut);
            EXPECT_DOUBLE_EQ(c.surface.cercles()[0].fin, m.fin);
            EXPECT_EQ(c.surface.cercles()[0].couleur, c.etat.Couleur[m.couleur]);
        }
    }
}

TEST(EcritChaine, OnPaperBoxedAndCircledValuesAreReprintedInBold) {
    Banc b(1024, true);
    b.chaine(3, 29, 9, num::MarqueCarre);
    int deux = 0;
    for (const auto& t : b.surface.textes())
        if (t.texte == "2" && t.gras) ++deux;
    EXPECT_EQ(deux, 2);
    // Printing leaves the screen positions alone.
    EXPECT_EQ(b.reperes.RepereX[3], 0);
}

TEST(CadrePage, ScaleAndBodySizeFollowThePictureWidth) {
    struct Cas {
        double pixels, echelle, corps;
    };
    // Widths snap to a step before scaling: 650 takes 640's scale, 1034 takes 1024's and 1100
    // takes 1152/1024. The body size is 9.5 times the scale with a floor of 6.75, so 640 gives
    // 6.75 instead of 5.9375.
    for (const Cas c : {Cas{1024, 1, 9.5}, Cas{800, 800.0 / 1024, 9.5 * 800 / 1024},
                        Cas{640, 640.0 / 1024, 6.75}, Cas{650, 640.0 / 1024, 6.75}, Cas{1034, 1, 9.5},
                        Cas{1100, 1152.0 / 1024, 9.5 * 1.125}, Cas{1280, 1.25, 9.5 * 1.25}}) {
        Banc b(c.pixels);
        EXPECT_DOUBLE_EQ(b.page.Echelle, c.echelle) << c.pixels;
        EXPECT_DOUBLE_EQ(b.page.TailleCorps(), c.corps) << c.pixels;
        EXPECT_DOUBLE_EQ(b.page.MargeGauche, 150 * c.echelle);
        // The frame size follows the same floor: at 640, 9.5 × 10/9 × 0.625 ≈ 6.60 becomes 6.75.
        EXPECT_DOUBLE_EQ(b.page.TailleCadre, std::max(6.75, 9.5 * 10 / 9 * c.echelle));
    }
    Banc papier(1024, true);
    EXPECT_DOUBLE_EQ(papier.page.Echelle, 1);
    // On paper the scale is 1 and the margins are fixed fractions of the sheet: 7 % of its width
    // at the left, 5 % of its height at the bottom.
    EXPECT_DOUBLE_EQ(papier.page.MargeGauche, 0.07 * 11906);
    EXPECT_DOUBLE_EQ(papier.page.MargeBas, 0.05 * 16838);
}

TEST(CadrePage, FrameIsOneClosedPolylineInColourOneBlackOnPaper) {
    for (bool papier : {false, true}) {
        Banc b(1024, papier);
        const auto& t = b.surface.traits();
        // The first four lines are the frame, lying 100 × Echelle outside the margins; the fourth
        // ends where the first begins, which closes it.
        ASSERT_GE(t.size(), 4u);
        const double d = 100 * b.page.Echelle;
        EXPECT_DOUBLE_EQ(t[0].x1, b.page.MargeGauche - d);
        EXPECT_DOUBLE_EQ(t[0].x2, b.page.LargeurPage - b.page.MargeDroite + d);
        EXPECT_DOUBLE_EQ(t[3].x2, t[0].x1);
        EXPECT_DOUBLE_EQ(t[3].y2, t[0].y1);
        EXPECT_DOUBLE_EQ(t[1].y2, b.page.HauteurPage - b.page.MargeBas + d);
        // On paper the frame is drawn in colour value 0, on screen in Couleur[0].
        EXPECT_EQ(t[0].couleur, papier ? 0 : b.etat.Couleur[0]);
    }
}

TEST(CadrePage, CommentBoxOnlyOnPrintedNatalYearAndUnionPages) {
    for (int etude : {1, 2, 3, 4, 5, 6}) {
        for (bool papier : {false, true}) {
            Banc b(1024, papier, etude);
            // CadrePage(false) finishes the page: on paper it ends the document once and, for
            // studies 1, 2 and 5, draws the comment box.
            b.page.CadrePage(false);
            const bool attendu = papier && (etude == 1 || etude == 2 || etude == 5);
            EXPECT_EQ(pagestest::contient(b.surface, "Commentaires :"), attendu) << etude << " " << papier;
            EXPECT_EQ(b.surface.finsDocument(), papier ? 1 : 0);
        }
    }
}

TEST(EntetePage, LongSurnamePushesThePrintedDrawingBelowTheHeader) {
    struct Cas {
        std::string nom;
        bool papier;
        int etude;
        bool dessous;
    };
    // Thirty letters followed by three spaces do not push the drawing down while 31 letters do, so
    // trailing spaces are not counted.
    const std::string long31(31, 'A'), long30(30, 'A');
    for (const Cas& c :
         {Cas{long31, true, 1, true}, Cas{long30 + "   ", true, 1, false}, Cas{long31, false, 1, false},
          Cas{long31, true, 3, true}, Cas{"DUPONT", true, 5, true}}) {
        num::EtatAppli etat;
        etat.Sortie = c.papier ? 2 : 1;
        etat.EtudeCourante = int16_t(c.etude);
        etat.ThemeCourant.Noms[0] = c.nom;
        etat.ThemeCourant.Noms[1] = "Jean";
        etat.ThemeSecond.Noms[0] = "MARTIN";
        SurfaceEnregistree s(c.papier ? 11906 : 15360, 16838, 15, c.papier);
        num::Reperes r;
        pagestest::DialoguesNotes d;
        Page p(etat, s, r, d);
        p.CadrePage(true);
        // The default top margin is 5 % of the sheet height on paper and 150 on screen.
        const double haut = c.papier ? 0.05 * 16838 : 150;
        if (!c.dessous) {
            EXPECT_DOUBLE_EQ(p.MargeHaut, haut) << c.nom.size();
        } else {
            const double ligne = p.TailleCadre * 23;
            // For study 3 the drawing starts at YEntete itself; otherwise it starts one frame line
            // (TailleCadre × 23) lower.
            EXPECT_DOUBLE_EQ(p.MargeHaut, c.etude == 3 ? p.YEntete : p.YEntete + ligne) << c.etude;
            EXPECT_GT(p.MargeHaut, haut);
        }
    }
}

TEST(EntetePage, LinesByKindOfChartFlushRight) {
    Banc b;
    b.etat.ThemeCourant.Genre = num::GenreSimplifie;
    b.etat.ThemeCourant.Noms[2] = "Paul";
    b.page.CadrePage(true);
    std::vector<std::string> lignes;
    for (const auto& t : b.surface.textes())
        lignes.push_back(t.texte);
    // The expected lines run in drawing order; the third name, Paul, is not among them.
    EXPECT_EQ(lignes, (std::vector<std::string>{"Saisie simplifiée", "Etude de la Naissance",
                                                "le samedi 12 décembre 2026", "DUPONT", "Jean",
                                                "né(e) le 17 / 7 / 1975"}));
    const auto& titre = b.surface.textes()[1];
    EXPECT_TRUE(titre.gras);
    EXPECT_FALSE(b.surface.textes()[0].gras);
    // The title's right end, its byte count times size times 12, meets the right margin; the title
    // is plain ASCII, so bytes and characters agree.
    EXPECT_DOUBLE_EQ(titre.x + double(titre.texte.size()) * titre.taille * 12,
                     b.page.LargeurPage - b.page.MargeDroite);
}

TEST(EcritCase, ShrinksAtMostSixStepsNeverBelowTheFloorAndUnderlinesMasters) {
    struct Cas {
        double corps;
        std::string texte;
        double largeur;
        double taille;
    };
    // A character is 0.6 of the size wide: 10 characters at 9.5 points are 1140 twips.
    for (const Cas& c : {Cas{9.5, "0123456789", 2000, 9.5}, Cas{9.5, "0123456789", 1000, 7.5},
                         Cas{9.5, "0123456789", 100, 6.75}, Cas{16, "0123456789", 100, 10}}) {
        Banc b;
        b.surface.FontSize = c.corps;
        b.page.EcritCase(0, c.texte, 0, 0, c.largeur, 300, 100, 200, true, true, true, true, false);
        const auto* t = b.surface.cherche(c.texte);
        ASSERT_NE(t, nullptr);
        EXPECT_DOUBLE_EQ(t->taille, c.taille) << c.largeur;
        // The surface font size is put back after the box is written.
        EXPECT_DOUBLE_EQ(b.surface.FontSize, c.corps);
    }
    Banc b;
    const size_t avant = b.surface.traits().size();
    b.page.EcritCase(0, "11 4 22", 0, 0, 3000, 300, 100, 200, true, false, true, false, true);
    // Two underlines are drawn: 11 and 22 are underlined and 4 is not.
    EXPECT_EQ(b.surface.traits().size() - avant, 2u);
    for (const auto& t : b.surface.textes()) {
        if (t.texte == "11" || t.texte == "22" || t.texte == "4") {
            EXPECT_EQ(t.souligne, t.texte != "4");
        }
    }
}

TEST(Pyramide, CompanyTotalStandsInItsSquareUnderIdentifier24) {
    Banc b;
    b.etat.ThemeCourant.Genre = num::GenreSociete;
    b.surface.CurrentY = 5000;
    b.page.Pyramide(200, 1500, 7, 8, 4, 6, 3, 9, 11);
    // 6 + 3 + 9 + 11 = 29, reduced to 22 at most: 11.
    const auto* total = b.surface.cherche("11");
    ASSERT_NE(total, nullptr);
    EXPECT_NE(b.reperes.RepereX[24], 0);
    // The square is centred at XBloc plus half the width 1500.
    const double c = 1000 + 750;
    EXPECT_EQ(b.reperes.RepereX[24], std::lround(c));
    bool carre = false;
    for (const auto& t : b.surface.traits())
        if (t.boite && std::abs((t.x1 + t.x2) / 2 - c) < 1 && t.couleur == b.etat.Couleur[2]) carre = true;
    EXPECT_TRUE(carre);

    Banc personne;
    personne.surface.CurrentY = 5000;
    personne.page.Pyramide(200, 1500, 7, 8, 4, 6, 3, 9, 11);
    // For a person no total is registered under id 24.
    EXPECT_EQ(personne.reperes.RepereX[24], 0);
}

TEST(AnalyseNom, WholeNameRowsPlaceDigitsUnderTheirLettersAndThePartialChainsByName) {
    const std::string entier = "JEAN        * DUPONT     ";
    num::AnalyseNoms a;
    a.AnalyseNom(num::PorteePrenom, num::AxeTout, "JEAN");
    a.AnalyseNom(num::PorteeNom, num::AxeTout, "DUPONT");
    a.AnalyseNom(num::PorteeNomEntier, num::AxeVoyelles, entier);

    struct Cas {
        int axe;
        double rangValeurs, rangPartielles; // rows below y0, in lines
        std::string valeurs;                // digits by cell of 1.25 lc
        std::string partielles;             // partial chains by cell of lc
    };
    // Vowels: E 5, A 1 of JEAN (sum 6); U 3, O 6 of DUPONT (sum 9). The first given name's chain ends where
    // its padded name ends (cell 13.75 - 4, rounded); the surname's is centred under the surname.
    // Consonants: J 1, N 5 (6); D 4, P 7, N 5, T 2 (18 = 9).
    const Cas cas[] = {
        {1, 2, 1, " 51            3 6   ", "           =  6      =  9"},
        {2, 1, 2, "1  5          4 7 52", "           =  6    = 18 =  9"},
    };
    for (const Cas& c : cas) {
        Banc b;
        b.etat.ThemeCourant.Genre = num::GenrePersonne;
        const double y0 = 4000;
        b.surface.CurrentY = y0;
        // Vowels draw under id 4 and consonants under id 5; the consonant pass sets the flag that
        // also draws the "*".
        b.page.AnalyseNom(a, c.axe == 1 ? 4 : 5, num::PorteeNomEntier, c.axe, c.axe == 2, entier);
        const double lc = b.page.Lc(), hc = b.page.Hc();
        // Digits stand centred in their cells of 1.25 lc; the chain after them is in cells of lc.
        std::string valeurs = rangee(b.surface, y0 + c.rangValeurs * hc, 1000 + 0.125 * lc, 1.25 * lc);
        // Only the first 20 cells are compared.
        EXPECT_EQ(valeurs.substr(0, 20), c.valeurs.substr(0, 20)) << c.axe;
        EXPECT_EQ(rangee(b.surface, y0 + c.rangPartielles * hc, 1000, lc), c.partielles) << c.axe;
        // Whichever axis is drawn, the call moves CurrentY three rows down.
        EXPECT_DOUBLE_EQ(b.surface.CurrentY, y0 + 3 * hc);
        EXPECT_EQ(c.axe == 2, pagestest::contient(b.surface, "*"));
    }
}
