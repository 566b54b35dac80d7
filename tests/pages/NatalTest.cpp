#include "Dessin.h"
#include "calc/Cp1252.h"
#include "calc/EtudeNatale.h"
#include "pages/EtudeNaissance.h"
#include "pages/Frise.h"
#include "pages/Page.h"
#include "pages/SuiviImpression.h"
#include "pages/SurfacePdf.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

using num::SurfaceEnregistree;

namespace {

constexpr auto fiche = &pagestest::theme;

// Jean Dupont, 17 July 1975: life path 1.
num::FicheTheme dupont() {
    return fiche(num::GenrePersonne, {"Dupont", "Jean", "Marie"}, 17, 7, 1975);
}

struct Journal : num::SuiviImpression {
    std::vector<std::string> evenements;
    bool annuler = false;
    void debut(const std::string& l) override { evenements.push_back("debut " + l); }
    bool annule() override { return annuler; }
    void fin() override { evenements.push_back("fin"); }
};

struct Natal {
    num::EtatAppli etat;
    SurfaceEnregistree surface;
    num::Reperes reperes;
    pagestest::DialoguesNotes dialogues;
    Journal journal;
    num::Page page;

    explicit Natal(const num::FicheTheme& f, bool papier = false)
        : surface(papier ? 11906 : 1280 * 15, papier ? 16838 : 800 * 15, 15, papier),
          page(etat, surface, reperes, dialogues, &journal) {
        etat.ThemeCourant = f;
        etat.Sortie = papier ? 2 : 1;
        page.DateDuJour = "samedi 12 décembre 2026";
    }
    void dessine() { num::EtudeNaissance(page); }

    // The texts of a row (same y), left to right.
    std::vector<std::string> rangee(double y) const {
        std::vector<SurfaceEnregistree::Texte> t;
        for (const auto& x : surface.textes())
            if (std::abs(x.y - y) < 1) t.push_back(x);
        std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        std::vector<std::string> r;
        for (const auto& x : t)
            r.push_back(x.texte);
        return r;
    }
    double yDe(const std::string& texte) const {
        const auto* t = surface.cherche(texte);
        return t ? t->y : -1;
    }
};

} // namespace

TEST(EtudeNaissance, WithoutAChartShowsTheMessageAndKeepsThePreviousDrawing) {
    Natal n(fiche(num::GenrePersonne, {"   ", std::string(1, '\0')}, 1, 1, 2000));
    n.etat.EtudeCourante = 2;
    n.surface.CurrentX = 100;
    n.surface.Print("ancienne page");
    n.reperes.note(16, 500, 600);
    n.dessine();
    EXPECT_EQ(n.dialogues.messages,
              std::vector<std::string>{"Introduire un Nouveau nom ou Ouvrir un thème numérologique"});
    EXPECT_EQ(n.surface.effacements(), 0);
    EXPECT_EQ(n.surface.textes().size(), 1u);
    EXPECT_EQ(n.etat.EtudeCourante, 2);
    EXPECT_EQ(n.reperes.RepereX[16], 500);
}

TEST(EtudeNaissance, EveryNumberOfAPersonIsRegisteredOnItsDrawnValue) {
    Natal n(dupont());
    n.reperes.note(30, 1, 1); // left over from another page
    n.dessine();
    EXPECT_EQ(n.etat.EtudeCourante, 1);
    EXPECT_EQ(n.surface.effacements(), 1);
    EXPECT_TRUE(n.dialogues.messages.empty());
    EXPECT_EQ(n.reperes.RepereX[30], 0);
    for (int id : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 23}) {
        const double x = n.reperes.RepereX[size_t(id)], y = n.reperes.RepereY[size_t(id)];
        ASSERT_NE(x, 0) << id;
        const auto* t = pagestest::texteEn(n.surface, x, y);
        ASSERT_NE(t, nullptr) << id;
        if (id != 23) {
            EXPECT_TRUE(t->gras) << id; // the final value of a chain
        }
    }
    EXPECT_EQ(n.reperes.RepereX[24], 0);
    EXPECT_EQ(n.reperes.RepereX[9], 0);
    EXPECT_TRUE(pagestest::contient(n.surface, "Plans de l'Expression :"));
    EXPECT_TRUE(pagestest::contient(n.surface, "Les Initiales (JD) : "));
    EXPECT_TRUE(pagestest::contient(n.surface, "Chemin de Vie :  [ 28 ] "));
    EXPECT_FALSE(pagestest::contient(n.surface, "Commentaires :"));
    // Nothing leaves the frame.
    for (const auto& t : n.surface.textes()) {
        EXPECT_GE(t.x, n.page.CadreGauche) << t.texte;
        EXPECT_LE(t.x + pagestest::largeur(t), n.page.CadreDroite + 1) << t.texte;
        EXPECT_LE(t.y + t.taille * 23, n.page.CadreBas) << t.texte;
    }
}

TEST(EtudeNaissance, TimelineReadsCyclesAndRealisationsSegmentBySegment) {
    // Life path 1: cycles end at 27 and 54, réalisations at 35, 44 and 53. Cycles 7, 8, 4 (month, day,
    // year); réalisations 6, 3, 9, 2.
    Natal n(dupont());
    n.dessine();
    const double yCycle = n.yDe("Cycle :"), yReal = n.yDe("Réalisation :");
    ASSERT_GT(yCycle, 0);
    const auto* cv = n.surface.cherche("CV");
    ASSERT_NE(cv, nullptr);
    EXPECT_EQ(n.rangee(cv->y), (std::vector<std::string>{"CV", "1"}));
    EXPECT_EQ(n.rangee(yCycle), (std::vector<std::string>{"Cycle :", "7", "8", "8", "8", "8", "4"}));
    // The second "Réalisation :" is the timeline's caption, below the pyramid's.
    double yTimeline = 0;
    for (const auto& t : n.surface.textes())
        if (t.texte == "Réalisation :") yTimeline = std::max(yTimeline, t.y);
    EXPECT_GT(yTimeline, yReal);
    EXPECT_EQ(n.rangee(yTimeline), (std::vector<std::string>{"Réalisation :", "6", "6", "3", "9", "2", "2"}));
    EXPECT_TRUE(pagestest::contient(n.surface, "2002(27a)"));
    EXPECT_TRUE(pagestest::contient(n.surface, "2029(54a)"));
    EXPECT_TRUE(pagestest::contient(n.surface, "53a"));
}

TEST(EtudeNaissance, SimplifiedEntryShowsFirstVowelsAndOnlyTheTotalRowOfThePlans) {
    Natal n(fiche(num::GenreSimplifie, {"Martin", "Élise"}, 3, 11, 1990));
    n.dessine();
    EXPECT_TRUE(pagestest::contient(n.surface, "Voyelle prénom : E "));
    EXPECT_TRUE(pagestest::contient(n.surface, "Voyelle nom : A "));
    EXPECT_NE(n.reperes.RepereX[9], 0);
    EXPECT_NE(n.reperes.RepereX[10], 0);
    EXPECT_EQ(n.reperes.RepereX[11], 0);
    EXPECT_FALSE(pagestest::contient(n.surface, "Cré."));
    EXPECT_TRUE(pagestest::contient(n.surface, "Men."));
    EXPECT_TRUE(pagestest::contient(n.surface, "Saisie simplifiée"));
    // The accented letter is drawn as typed, above its digit.
    EXPECT_TRUE(pagestest::contient(n.surface, "É"));
}

TEST(EtudeNaissance, CompanyEndsAfterThePyramidsWithItsTotal) {
    Natal n(fiche(num::GenreSociete, {"SARL Les Éditions du Cèdre"}, 12, 4, 2004));
    n.dessine();
    EXPECT_TRUE(pagestest::contient(n.surface, "Etude générale"));
    EXPECT_TRUE(pagestest::contient(n.surface, "Société"));
    EXPECT_TRUE(pagestest::contient(n.surface, "Création le 12 / 4 / 2004"));
    EXPECT_NE(n.reperes.RepereX[3], 0);
    EXPECT_NE(n.reperes.RepereX[24], 0);
    EXPECT_EQ(n.reperes.RepereX[14], 0);
    EXPECT_EQ(n.reperes.RepereX[23], 0);
    EXPECT_FALSE(pagestest::contient(n.surface, "Plans de l'Expression :"));
    EXPECT_FALSE(pagestest::contient(n.surface, "Cycle :"));
    // The company name row has a triangle (three lines in colour 3) around its expression.
    int triangles = 0;
    for (const auto& t : n.surface.traits())
        if (t.couleur == n.etat.Couleur[2] && !t.boite) ++triangles;
    EXPECT_EQ(triangles, 3);
}

TEST(EtudeNaissance, NamesOf38CharactersAreDrawnSmaller) {
    const double corps = 9.5 * 1.25;
    struct Cas {
        std::string prenom, nom;
        double taille;
    };
    // The whole name is the first given name padded to 11, " * " and the surname padded to 11.
    for (const Cas& c : {Cas{"Maximilien-Alexandr", "Delacroix-Montgo", corps * 0.9},
                         Cas{"Maximilien-Alexandr", "Delacroix-Montg", corps}}) {
        Natal n(fiche(num::GenrePersonne, {c.nom, c.prenom}, 29, 9, 1961));
        n.dessine();
        const auto* etoile = n.surface.cherche("*");
        ASSERT_NE(etoile, nullptr);
        EXPECT_DOUBLE_EQ(etoile->taille, c.taille) << c.prenom;
        EXPECT_DOUBLE_EQ(n.surface.cherche("Nombre Cosmique : ")->taille, corps);
    }
}

TEST(EtudeNaissance, PrintingShowsTheNoticeEndsTheDocumentAndLeavesThePositions) {
    Natal n(dupont(), true);
    n.reperes.note(16, 500, 600);
    n.dessine();
    EXPECT_EQ(n.journal.evenements,
              (std::vector<std::string>{"debut Données envoyées à l'imprimante...", "fin"}));
    EXPECT_EQ(n.surface.finsDocument(), 1);
    EXPECT_EQ(n.surface.effacements(), 0);
    EXPECT_TRUE(pagestest::contient(n.surface, "Commentaires :"));
    EXPECT_EQ(n.reperes.RepereX[16], 500);
    EXPECT_EQ(n.reperes.RepereX[6], 0);
    // Colour 1 is black on paper; the settings keep their own.
    EXPECT_EQ(n.surface.traits().front().couleur, 0);
    EXPECT_EQ(n.etat.Couleur[0], num::EtatAppli{}.Couleur[0]);

    Natal annule(dupont(), true);
    annule.journal.annuler = true;
    annule.dessine();
    EXPECT_EQ(annule.surface.abandons(), 1);
    EXPECT_EQ(annule.surface.finsDocument(), 0);
    EXPECT_FALSE(pagestest::contient(annule.surface, "Commentaires :"));
    EXPECT_EQ(annule.journal.evenements.back(), "fin");
}

TEST(EtudeNaissance, PrintedPdfReadsBack) {
    const std::string chemin = numtest::makeTempDir("pdf") + "natal.pdf";
    num::EtatAppli etat;
    etat.ThemeCourant = fiche(num::GenrePersonne, {"Lefèvre", "Zoé"}, 17, 7, 1975);
    etat.Sortie = 2;
    {
        num::SurfacePdf pdf(chemin);
        num::Reperes reperes;
        pagestest::DialoguesNotes dialogues;
        num::Page page(etat, pdf, reperes, dialogues);
        num::EtudeNaissance(page);
    }
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(chemin), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texte = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* attendu : {"Etude de la Naissance", "Lefèvre", "Zoé", "né(e) le 17 / 7 / 1975",
                                "Commentaires :", "Plans de l'Expression :", "Nombre Cosmique :"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu;
}

namespace {

// The texts of one row, left to right.
std::vector<SurfaceEnregistree::Texte> rangeeTextes(const SurfaceEnregistree& s, double y) {
    std::vector<SurfaceEnregistree::Texte> r;
    for (const auto& t : s.textes())
        if (std::abs(t.y - y) < 1) r.push_back(t);
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    return r;
}

double centre(const SurfaceEnregistree::Texte& t) {
    return t.x + pagestest::largeur(t) / 2;
}

} // namespace

// A ligature counts as its two letters and takes their two cells: every later letter stays above its
// digit, on screen and on paper.
TEST(EtudeNaissance, ALigatureTakesTheCellsOfItsTwoLetters) {
    const struct {
        std::string lettre;
        std::vector<std::string> chiffres; // of the row under the name holding the ligature
    } cas[] = {
        {"æ", {"3", "1", "5", "2", "9", "2", "9", "1"}},           // Lætitia
        {"œ", {"3", "6", "5", "3", "9", "4", "5", "9", "6", "7"}}, // Cœurderoy
    };
    for (const bool papier : {false, true}) {
        Natal n(fiche(num::GenrePersonne, {"Cœurderoy", "Lætitia"}, 3, 2, 1987), papier);
        n.dessine();
        for (const auto& c : cas) {
            SCOPED_TRACE(c.lettre + (papier ? " papier" : " écran"));
            // The name's own row: the highest one showing the ligature (the whole name comes below).
            const SurfaceEnregistree::Texte* lig = nullptr;
            for (const auto& t : n.surface.textes())
                if (t.texte == c.lettre && (!lig || t.y < lig->y)) lig = &t;
            ASSERT_NE(lig, nullptr);
            std::vector<SurfaceEnregistree::Texte> lettres = rangeeTextes(n.surface, lig->y);
            // Only letters: the page's header and, on screen, the Expression chain share the row.
            std::erase_if(lettres, [&](const auto& t) {
                return t.texte != c.lettre &&
                       !(t.texte.size() == 1 && std::isalpha(static_cast<unsigned char>(t.texte[0])));
            });
            double yChiffres = 1e9;
            for (const auto& t : n.surface.textes())
                if (t.y > lig->y + 1 && t.y < yChiffres && !t.texte.empty() && std::isdigit(t.texte[0]))
                    yChiffres = t.y;
            const std::vector<SurfaceEnregistree::Texte> rangee = rangeeTextes(n.surface, yChiffres);
            ASSERT_GE(rangee.size(), c.chiffres.size());
            ASSERT_EQ(lettres.size() + 1, c.chiffres.size());
            for (size_t k = 0; k < c.chiffres.size(); ++k)
                EXPECT_EQ(rangee[k].texte, c.chiffres[k]) << k;
            // The ligature stands over its two digits, and each later letter over its own.
            EXPECT_NEAR(centre(lettres[1]), (centre(rangee[1]) + centre(rangee[2])) / 2, 1);
            for (size_t k = 2; k < lettres.size(); ++k)
                EXPECT_NEAR(centre(lettres[k]), centre(rangee[k + 1]), 1) << lettres[k].texte;
        }
    }
}

// On paper the Expression chain begins right after the longer name row, measured from the block's left
// edge like the rows themselves, and a company's name row is followed by the same half line as a
// person's first row.
TEST(EtudeNaissance, PrintedNameRowsKeepTheirPlaces) {
    for (const bool papier : {false, true}) {
        SCOPED_TRACE(papier ? "papier" : "écran");
        Natal n(dupont(), papier);
        n.dessine();
        n.page.PoliceCorps();
        const double lc = n.page.Lc();
        const double hc = n.page.Hc();
        // The rows of the two names, left of the page's header; their value rows are the first rows of
        // digits below their letters. The Expression chain stands one line below the first name's values.
        const auto* j = n.surface.cherche("J");
        const auto* d = n.surface.cherche("D");
        ASSERT_TRUE(j && d);
        const auto valeurs = [&](double y) {
            double r = 1e9;
            for (const auto& t : n.surface.textes())
                if (t.y > y + 1 && t.y < r && std::isdigit(static_cast<unsigned char>(t.texte[0]))) r = t.y;
            return r;
        };
        const double yValJ = valeurs(j->y), yValD = valeurs(d->y), yExpression = yValJ + hc;
        double droite = 0, debutChaine = 1e9;
        for (const auto& t : n.surface.textes()) {
            if (t.x > 10000) continue;
            if (std::abs(t.y - yValJ) < 1 || std::abs(t.y - yValD) < 1)
                droite = std::max(droite, t.x + pagestest::largeur(t));
        }
        for (const auto& t : n.surface.textes())
            if (t.x > 10000 || std::abs(t.y - yExpression) > 1 || t.x < droite - lc)
                continue;
            else
                debutChaine = std::min(debutChaine, t.x);
        ASSERT_LT(debutChaine, 1e9);
        EXPECT_GT(debutChaine, droite);
        EXPECT_LT(debutChaine - droite, 2 * lc);
    }
    // A company, printed: its name row, the half line, the whole name's vowels (three rows), then the
    // letters of its whole name.
    const auto ecart = [](const num::FicheTheme& f) {
        Natal n(f, true);
        n.dessine();
        n.page.PoliceCorps();
        std::vector<double> ys;
        for (const auto& t : n.surface.textes())
            if (t.texte == "Q" && t.gras) ys.push_back(t.y);
        std::sort(ys.begin(), ys.end());
        return ys.size() >= 2 ? (ys[1] - ys[0]) / n.page.Hc() : -1;
    };
    EXPECT_NEAR(ecart(fiche(num::GenreSociete, {"QUARTZ"}, 12, 4, 2004)), 5.5, 0.01);
}

TEST(SegmentsFrise, LimitsAtTheSameAgeGiveAnEmptySegmentWithItsNumbers) {
    // Ends of cycles 1 and 2, then of réalisations 1, 2, 3; cycles 7, 8, 4; réalisations 6, 3, 9, 2.
    const std::array<int32_t, 3> cycles{7, 8, 4};
    const std::array<int32_t, 4> realisations{6, 3, 9, 2};
    using S = num::SegmentFrise;
    EXPECT_EQ(
        num::SegmentsFrise(0, 81, {27, 54, 35, 44, 53}, cycles, realisations),
        (std::vector<S>{
            {0, 27, 7, 6}, {27, 35, 8, 6}, {35, 44, 8, 3}, {44, 53, 8, 9}, {53, 54, 8, 2}, {54, 81, 4, 2}}));
    // The end of cycle 1 and of réalisation 1 coincide at 30.
    EXPECT_EQ(
        num::SegmentsFrise(0, 81, {30, 54, 30, 44, 53}, cycles, realisations),
        (std::vector<S>{
            {0, 30, 7, 6}, {30, 30, 8, 6}, {30, 44, 8, 3}, {44, 53, 8, 9}, {53, 54, 8, 2}, {54, 81, 4, 2}}));
}

TEST(MorceauxDeLimite, ALineGoesRoundTheTextsItWouldCross) {
    using M = std::vector<std::pair<double, double>>;
    const std::vector<num::BandeTexte> textes = {
        {10, 20, 30, 40}, // crossed at x 15
        {10, 20, 50, 70}, // crossed at x 15, lower
        {12, 18, 60, 80}, // overlaps the one above
        {30, 40, 0, 100}, // beside the line
    };
    EXPECT_EQ(num::MorceauxDeLimite(15, 0, 100, textes), (M{{0, 30}, {40, 50}, {80, 100}}));
    // A text at an end leaves the line shorter; one that holds the whole line leaves nothing.
    EXPECT_EQ(num::MorceauxDeLimite(15, 35, 55, textes), (M{{40, 50}}));
    EXPECT_EQ(num::MorceauxDeLimite(35, 10, 90, textes), M{});
    EXPECT_EQ(num::MorceauxDeLimite(25, 10, 90, textes), (M{{10, 90}}));
}

// Each life path has its own timeline, most with two limits one year apart whose numbers stand between
// them; a life path from eight digits makes the longest row of the columns. On every screen and on paper no
// line or mark crosses a text and nothing leaves the frame.
TEST(EtudeNaissance, ReadsCleanForEveryLifePathOnEveryScreenAndOnPaper) {
    std::vector<num::FicheTheme> charts;
    for (int16_t jour = 1; jour <= 28; ++jour)
        charts.push_back(fiche(num::GenrePersonne, {"Martin", "Paul"}, jour, 7, 1975));
    charts.push_back(fiche(num::GenrePersonne, {"Martin", "Paul"}, 1, 1, 1964)); // 22
    charts.push_back(fiche(num::GenrePersonne, {"Martin", "Paul"}, 1, 1, 1962)); // 2
    std::set<int32_t> chemins;
    for (const num::FicheTheme& f : charts) {
        chemins.insert(num::CalculeNatal(f).Chemin.cv);
        for (double pixels : {800.0, 1024.0, 1280.0, 0.0}) {
            pagestest::Dessin d(f, pixels, pixels == 0, true);
            d.dessine(&num::EtudeNaissance);
            EXPECT_EQ(d.defautsDeMiseEnPage(), std::vector<std::string>{})
                << f.JourNaiss << "/" << f.MoisNaiss << "/" << f.AnneeNaiss << " " << pixels;
        }
    }
    EXPECT_EQ(chemins, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 22}));
}

// Where the two columns cannot stand side by side within the margins (an eight-digit life path on paper,
// in the fixed-pitch font of the settings), the second goes under the first, in its own order; on screen it
// stays beside it.
TEST(EtudeNaissance, SecondColumnGoesUnderTheFirstWhenItCannotFitBeside) {
    for (const bool papier : {false, true}) {
        pagestest::Dessin d(fiche(num::GenrePersonne, {"Martin", "Paul"}, 27, 7, 1975), 1280, papier, true);
        d.dessine(&num::EtudeNaissance);
        auto commencant = [&](const std::string& debut) -> const SurfaceEnregistree::Texte* {
            for (const auto& t : d.surface.textes())
                if (t.texte.starts_with(debut)) return &t;
            return nullptr;
        };
        const auto* defi = commencant("Défi de l'Expression");
        const auto* initiales = commencant("Les Initiales");
        const auto* chemin = commencant("Chemin de Vie");
        ASSERT_TRUE(defi && initiales && chemin) << papier;
        EXPECT_LT(initiales->y, chemin->y);
        if (papier) {
            EXPECT_EQ(initiales->x, defi->x);
            EXPECT_GT(initiales->y, defi->y);
        } else {
            EXPECT_GT(initiales->x, defi->x + d.surface.largeur(*defi));
            EXPECT_LT(initiales->y, defi->y);
        }
    }
}
