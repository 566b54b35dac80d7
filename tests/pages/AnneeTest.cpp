#include "Dessin.h"
#include "calc/EtudeAnnee.h"
#include "calc/NomComplet.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeLettres.h"
#include "pages/EtudeMois.h"
#include "pages/EtudeNaissance.h"
#include "pages/GraphiqueUnion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using num::SurfaceEnregistree;
using pagestest::Dessin;
using pagestest::theme;
using T = num::TableMensuelle;

namespace {

// Born 23/8/1974, studied in 2026: personal year 23, anniversary cycles 21 and 22, houses X and IX.
num::FicheTheme berard(int16_t jour = 23, int16_t mois = 8) {
    num::FicheTheme f =
        theme(num::GenrePersonne, {"Bérard-Lemoine", "Hélène", "Margot"}, jour, mois, int16_t(1974));
    f.AnneeRef = 2026;
    f.MoisRef = 2;
    return f;
}

struct Annee : Dessin {
    explicit Annee(const num::FicheTheme& f, double pixels = 1280, bool papier = false)
        : Dessin(f, pixels, papier) {
        dessine(&num::NumeroCal::EtudeAnnee);
    }
    double lc() { return 12 * page.TailleCorps(); } // "X" on the recording surface
    double w() { return 5 * lc(); }
    // Left edge of the month's column.
    double xMois(int m) { return page.MargeGauche + 2 * w() + (m - 1) * w(); }
    // The texts of the month's column below the table's top, grouped by row and read left to right.
    std::vector<std::string> colonne(int m) {
        const double haut = surface.cherche("Cycle.Maison")->y - 1;
        std::map<long, std::vector<const SurfaceEnregistree::Texte*>> rangs;
        for (const auto& t : surface.textes())
            if (t.y >= haut && t.x >= xMois(m) && t.x + pagestest::largeur(t) <= xMois(m) + w() + 1)
                rangs[std::lround(t.y)].push_back(&t);
        std::vector<std::string> r;
        for (auto& [y, textes] : rangs) {
            std::sort(textes.begin(), textes.end(), [](auto* a, auto* b) { return a->x < b->x; });
            std::string s;
            for (auto* t : textes)
                s += t->texte;
            r.push_back(s);
        }
        return r;
    }
    // The recorded texts equal to t inside the month's column.
    std::vector<const SurfaceEnregistree::Texte*> dans(int m, const std::string& t) {
        std::vector<const SurfaceEnregistree::Texte*> r;
        for (const auto& x : surface.textes())
            if (x.texte == t && x.x >= xMois(m) && x.x < xMois(m) + w()) r.push_back(&x);
        return r;
    }
};

} // namespace

TEST(EtudeAnnee, UpperBlockNumbersSitOnTheirValuesWithTheirMarks) {
    Annee a(berard());
    EXPECT_EQ(a.etat.EtudeCourante, 2);
    for (const char* t :
         {"Etude de l'année", "Pour l'année 2026", "(Age : 52 ans)",
          "Arcane de l'année = 27 =", "Année Personnelle", "Cycle Anniversaire précédent",
          "Maison Astrologique précédant l'anniversaire = ", "3me Cycle annuel", "Défi majeur de l'année"})
        EXPECT_TRUE(pagestest::contient(a.surface, t)) << t;
    EXPECT_TRUE(a.surface.cherche("Pour l'année 2026")->gras);
    // Only the personal year's caption is bold.
    EXPECT_TRUE(a.surface.cherche("Année Personnelle")->gras);
    EXPECT_FALSE(a.surface.cherche("Essence de l'année")->gras);
    EXPECT_FALSE(a.surface.cherche("Maison Astrologique suivant l'anniversaire = ")->gras);

    const std::map<int, std::string> valeurs = {
        {16, "5"},  {17, "6"},    {18, "9"},         {25, "21"},
        {26, "22"}, {27, "X"},    {28, "IX"},        {29, "3"},
        {30, "3"},  {31, "6"},    {32, "3"},         {33, "1"},
        {34, "2"},  {35, "23/8"}, {36, "Cycletons"}, {37, "S/cyc. anniv."}};
    for (const auto& [id, texte] : valeurs)
        EXPECT_EQ(a.lu(id), texte) << id;
    // Anniversary cycles show their raw value and never underline a master number.
    EXPECT_FALSE(pagestest::texteEn(a.surface, a.reperes.RepereX[26], a.reperes.RepereY[26])->souligne);

    // Full circles (colour 3) around the personal year, the major défi and the birth month's date; the
    // arcane in a triangle of colour 3.
    std::vector<int> cercles;
    for (const auto& c : a.surface.cercles())
        if (c.debut == c.fin)
            for (int id : {16, 34, 35})
                if (std::abs(c.cx - a.reperes.RepereX[size_t(id)]) < 1 &&
                    std::abs(c.cy - a.reperes.RepereY[size_t(id)]) < 1 && c.couleur == a.etat.Couleur[2])
                    cercles.push_back(id);
    std::sort(cercles.begin(), cercles.end());
    EXPECT_EQ(cercles, (std::vector<int>{16, 34, 35}));
    int triangle = 0;
    for (const auto& l : a.surface.traits())
        if (l.couleur == a.etat.Couleur[2] && std::abs(std::min(l.x1, l.x2) - a.reperes.RepereX[18]) < 1000)
            ++triangle;
    EXPECT_EQ(triangle, 3);
}

TEST(EtudeAnnee, EveryMonthColumnReadsAsTheCalculatedTable) {
    for (const num::FicheTheme& f : {berard(), berard(1, 1), berard(31, 12)}) {
        Annee a(f);
        const auto e = num::CalculeAnnee(f, f.AnneeRef);
        for (int m = 1; m <= 12; ++m) {
            std::vector<std::string> attendu;
            for (int r = 0; r < T::NbLignes; ++r)
                if (!e.Table(r, m).empty()) attendu.push_back(e.Table(r, m).str());
            EXPECT_EQ(a.colonne(m), attendu) << f.JourNaiss << "/" << f.MoisNaiss << " month " << m;
        }
    }
}

TEST(EtudeAnnee, MasterNumbersAreUnderlinedExceptInTheSubCyclesAndAstroCycles) {
    Annee a(berard());
    auto souligne = [&](int m, const std::string& t) {
        const auto x = a.dans(m, t);
        if (x.size() != 1) return std::string("trouvé ") + std::to_string(x.size()) + " fois";
        return std::string(x[0]->souligne ? "souligné" : "simple");
    };
    // March of "mensuelles": "11 =2"; August: "22 =4" and the key day "11" of the second Astro-Cycles row.
    EXPECT_EQ(souligne(3, "11"), "souligné");
    EXPECT_EQ(souligne(3, "=2"), "simple");
    EXPECT_EQ(souligne(8, "22"), "souligné");
    EXPECT_EQ(souligne(8, "=4"), "simple");
    EXPECT_EQ(souligne(8, "11"), "simple");
    // The sub-cycles keep their anniversary cycle 22 plain.
    for (const auto& t : a.surface.textes())
        if (t.texte.find("22/") == 0) {
            EXPECT_FALSE(t.souligne) << t.texte;
        }
    // Bold: month names, essences and the birth month's date only.
    for (const auto& t : a.dans(8, "Aoû."))
        EXPECT_TRUE(t->gras);
    for (const auto& t : a.dans(8, "23/8"))
        EXPECT_TRUE(t->gras);
    for (const auto& t : a.dans(4, "23/4"))
        EXPECT_FALSE(t->gras);
    for (const auto& t : a.dans(4, "2~5"))
        EXPECT_TRUE(t->gras);
    EXPECT_FALSE(a.surface.cherche("Essences")->gras);
}

TEST(EtudeAnnee, BirthMonthMarksTheDatesAndBoxesTheHouseCycles) {
    struct Cas {
        int16_t jour, mois;
        std::vector<int> dates; // months of the "Dates" row
        int maison;             // the only boxed month of "Cycle.Maison"
    };
    for (const Cas& c : {Cas{23, 8, {4, 8, 12}, 0}, Cas{5, 1, {1, 5, 9}, 2}, Cas{15, 12, {4, 8, 12}, 11}}) {
        Annee a(berard(c.jour, c.mois));
        const double w = a.w();
        const double yCaption = a.surface.cherche("Cycle.Maison")->y, yDates = a.surface.cherche("Dates")->y;
        const double hauteur = yDates - yCaption; // a full row
        std::vector<int> marques, boites;
        std::map<int, double> longueurs; // of the vertical lines at the middle of each month
        for (const auto& l : a.surface.traits()) {
            if (l.couleur != a.etat.Couleur[0] || std::min(l.y1, l.y2) < yCaption - hauteur) continue;
            const int m = int(std::floor((std::min(l.x1, l.x2) - a.xMois(1)) / w)) + 1;
            // Vertical lines through the two rows below "Dates", at the middle of the month, broken
            // around the texts they would cross.
            if (l.x1 == l.x2 && std::abs(l.x1 - a.xMois(m) - w / 2) < 1) {
                EXPECT_GE(std::min(l.y1, l.y2), yDates) << m;
                EXPECT_LE(std::max(l.y1, l.y2), yDates + 3 * hauteur) << m;
                longueurs[m] += std::abs(l.y2 - l.y1);
            }
            // The sides of the first row's cells.
            if (std::max(l.y1, l.y2) <= yCaption + hauteur * 0.6 && m >= 1 && m <= 12 &&
                (boites.empty() || boites.back() != m))
                boites.push_back(m);
        }
        for (const auto& [m, longueur] : longueurs)
            if (longueur > hauteur / 2) marques.push_back(m);
        EXPECT_EQ(marques, c.dates) << c.mois;
        if (c.maison) {
            EXPECT_EQ(boites, std::vector<int>{c.maison}) << c.mois;
        } else {
            EXPECT_EQ(boites, (std::vector<int>{7, 9})) << c.mois;
        }
        // The birth month alone is bold and circled.
        const std::string date = std::to_string(c.jour) + "/" + std::to_string(c.mois);
        EXPECT_EQ(a.lu(35), date);
        for (int m : c.dates)
            for (const auto* t : a.dans(m, std::to_string(c.jour) + "/" + std::to_string(m)))
                EXPECT_EQ(t->gras, m == c.mois) << date;
        EXPECT_NEAR(a.reperes.RepereX[35], a.xMois(c.mois) + w / 2, 1);
    }
}

TEST(EtudeAnnee, ShortRowsKeepTheirCaptionInTheFullRowHeight) {
    Annee a(berard());
    const double plein = a.surface.cherche("Dates")->y - a.surface.cherche("Cycle.Maison")->y;
    const double yReal = a.surface.cherche("Réalisations")->y, yMens = a.surface.cherche("mensuelles")->y;
    // "Réalisations" is a full row: the caption below it is one full row lower.
    EXPECT_NEAR(yMens - yReal, plein, 1);
    // The months of the short row sit in three quarters of that height, a little higher than the caption.
    const double yJanvier = a.dans(1, "11").front()->y; // "6 11"
    EXPECT_NEAR(yMens - yJanvier, 0.55 * 0.25 * plein, 1);
    // The next row starts three quarters of a row lower.
    const double ySuivante = a.dans(1, "8").back()->y; // "8" of the row under "mensuelles"
    EXPECT_NEAR(ySuivante - yJanvier, 0.75 * plein, 1);
}

TEST(EtudeAnnee, FirstYearOfLifeLeavesTheHouseBeforeTheBirthdayEmpty) {
    num::FicheTheme f = berard();
    f.AnneeRef = 1974;
    Annee a(f);
    EXPECT_EQ(a.lu(28), "I");
    // The house before the birthday is empty: its position is that of an empty text after the caption.
    const auto* avant = a.surface.cherche("Maison Astrologique précédant l'anniversaire = ");
    ASSERT_NE(avant, nullptr);
    EXPECT_NEAR(a.reperes.RepereX[27], avant->x + pagestest::largeur(*avant), 1);
    EXPECT_TRUE(pagestest::contient(a.surface, "(Age : 0 ans)"));
}

TEST(EtudeAnnee, PrintedPageHasTheCommentsBoxAndKeepsTheScreenPositions) {
    Annee ecran(berard());
    Annee papier(berard(), 0, true);
    EXPECT_EQ(papier.surface.finsDocument(), 1);
    EXPECT_TRUE(pagestest::contient(papier.surface, "Commentaires :"));
    EXPECT_FALSE(pagestest::contient(ecran.surface, "Commentaires :"));
    EXPECT_EQ(papier.reperes.RepereX[16], 0);
    // The table starts lower on paper, below the upper block's last row.
    const double ecart =
        papier.surface.cherche("Cycle.Maison")->y - papier.surface.cherche("3me Cycle annuel")->y;
    const double ecartEcran =
        ecran.surface.cherche("Cycle.Maison")->y - ecran.surface.cherche("3me Cycle annuel")->y;
    EXPECT_GT(ecart / papier.page.TailleCorps(), ecartEcran / ecran.page.TailleCorps() + 20);
}

TEST(EtudesAnneeEtMois, ReadCleanForEveryKindOfChartOnEveryScreenAndOnPaper) {
    const num::FicheTheme charts[] = {
        berard(),
        theme(num::GenreSimplifie, {"Martin", "Élise"}, 3, 11, 1990),
        theme(num::GenreSociete, {"SARL Les Éditions du Cèdre"}, 12, 4, 2004),
        // Long names widen the header towards the upper block; the surname stays under the 30 characters
        // that move a printed page below its header.
        theme(num::GenrePersonne,
              {"Montmorency-Laval-Beaufort", "Marie-Charlotte-Amélie", "Anne-Sophie-Bénédicte"}, 29, 2, 1988),
        // Life path 28/1 from eight digits: the natal page's longest row.
        theme(num::GenrePersonne, {"Martin", "Paul"}, 17, 7, 1975),
    };
    for (auto procedure : {&num::EtudeNaissance, &num::NumeroCal::EtudeAnnee, &num::NumeroCal::EtudeMois})
        for (num::FicheTheme f : charts) {
            f.AnneeRef = 2026;
            f.MoisRef = 12;
            for (double pixels : {800.0, 1024.0, 1280.0, 0.0}) {
                Dessin d(f, pixels, pixels == 0, true);
                d.dessine(procedure);
                EXPECT_EQ(d.defautsDeMiseEnPage(), std::vector<std::string>{})
                    << num::NomComplet(0, f) << " " << pixels << " " << d.etat.EtudeCourante;
            }
        }
}

TEST(EtudesAnneeEtMois, WithoutAChartShowOnlyTheMessage) {
    for (auto procedure : {&num::NumeroCal::EtudeAnnee, &num::NumeroCal::EtudeMois}) {
        Dessin d(theme(num::GenrePersonne, {"  "}, 1, 1, 2000));
        d.etat.EtudeCourante = 1;
        d.reperes.note(7, 500, 600);
        d.dessine(procedure);
        EXPECT_EQ(d.dialogues.messages,
                  std::vector<std::string>{"Introduire un Nouveau nom ou Ouvrir un thème numérologique"});
        EXPECT_TRUE(d.surface.vide());
        EXPECT_EQ(d.surface.effacements(), 0);
        EXPECT_EQ(d.etat.EtudeCourante, 1);
        EXPECT_EQ(d.reperes.RepereX[7], 500);
    }
}

TEST(EtudesAnneeEtMois, LettersAndUnionPagesReadCleanOnEveryScreenAndOnPaper) {
    using Procedure = void (*)(num::Page&);
    const Procedure pages[] = {+[](num::Page& p) { num::EtudeLettres(p, false); },
                               +[](num::Page& p) { num::EtudeLettres(p, true); }, &num::GraphiqueUnion};
    for (Procedure procedure : pages)
        for (double pixels : {800.0, 1024.0, 1280.0, 0.0}) {
            Dessin d(theme(num::GenrePersonne, {"Martin", "Paul"}, 17, 7, 1975), pixels, pixels == 0, true);
            d.etat.ThemeCourant.AnneeRef = 2026;
            d.etat.ThemeCourant.Plage = {1975, 2073, 2024, 2029};
            d.etat.ThemeSecond = theme(num::GenreSimplifie, {"Roy", "Eve"}, 5, 3, 1980);
            d.etat.ThemeSecond.AnneeRef = 2026;
            d.dessine(procedure);
            EXPECT_EQ(d.defautsDeMiseEnPage(), std::vector<std::string>{})
                << pixels << " " << d.etat.EtudeCourante;
        }
}

// The months of a row read at one size: a text that needs a smaller size ("Juil." in bold, two houses)
// takes the whole row down with it, rather than standing out smaller than its neighbours.
TEST(EtudeAnnee, EachRowOfTheTableReadsAtOneSize) {
    for (const num::FicheTheme& f : {berard(), berard(1, 1), berard(31, 12)})
        for (const double pixels : {800.0, 1024.0, 1280.0}) {
            Annee a(f, pixels);
            const auto e = num::CalculeAnnee(f, f.AnneeRef);
            for (int r = 0; r < T::NbLignes; ++r) {
                std::map<double, std::string> tailles;
                for (int m = 1; m <= 12; ++m) {
                    const auto textes = a.dans(m, e.Table(r, m).str());
                    if (textes.size() == 1) tailles[textes[0]->taille] = e.Table(r, m).str();
                }
                EXPECT_LE(tailles.size(), 1u) << T::Libelles[size_t(r)] << " " << pixels << " "
                                              << tailles.begin()->second << " / " << tailles.rbegin()->second;
            }
        }
}
