#include "Dessin.h"
#include "calc/AnneesDeVie.h"
#include "calc/Cp1252.h"
#include "calc/Transits.h"
#include "pages/EtudeLettres.h"
#include "pages/Page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

using num::SurfaceEnregistree;

namespace {

constexpr auto fiche = &pagestest::theme;

num::FicheTheme dupont() {
    return fiche(num::GenrePersonne, {"Dupont", "Jean", "Marie"}, 17, 7, 1975);
}

std::vector<std::string> mots(const std::string& texte) {
    std::istringstream in(texte);
    std::vector<std::string> r;
    for (std::string m; in >> m;)
        r.push_back(m);
    return r;
}

// The words of some cells, as the page writes them.
std::vector<std::string> mots(std::initializer_list<std::string> cellules) {
    std::vector<std::string> r;
    for (const auto& c : cellules)
        for (auto& m : mots(c))
            r.push_back(m);
    return r;
}

struct Etude {
    num::EtatAppli etat;
    SurfaceEnregistree surface;
    num::Reperes reperes;
    pagestest::DialoguesNotes dialogues;
    num::Page page;

    // The 1280 x 800 screen picture, or an A4 sheet.
    explicit Etude(const num::FicheTheme& f, bool papier = false)
        : surface(papier ? 11906 : 1280 * 15, papier ? 16838 : 800 * 15, 15, papier),
          page(etat, surface, reperes, dialogues) {
        etat.ThemeCourant = f;
        etat.Sortie = papier ? 2 : 1;
        page.DateDuJour = "samedi 12 décembre 2026";
    }
    void table(int16_t premiere, int16_t derniere) {
        etat.ThemeCourant.Plage[0] = premiere;
        etat.ThemeCourant.Plage[1] = derniere;
        num::EtudeLettres(page, false);
    }
    void cartes(int16_t premiere, int16_t derniere) {
        etat.ThemeCourant.Plage[2] = premiere;
        etat.ThemeCourant.Plage[3] = derniere;
        num::EtudeLettres(page, true);
    }

    // The recorded texts equal to t.
    std::vector<SurfaceEnregistree::Texte> tous(const std::string& t) const {
        std::vector<SurfaceEnregistree::Texte> r;
        for (const auto& x : surface.textes())
            if (x.texte == t) r.push_back(x);
        return r;
    }
    // The words written on the row at y between x1 and x2, left to right.
    std::vector<std::string> rangee(double y, double x1 = 0, double x2 = 1e9) const {
        std::vector<SurfaceEnregistree::Texte> t;
        for (const auto& x : surface.textes())
            if (std::abs(x.y - y) < 1 && x.x >= x1 && x.x < x2 && x.texte != " ") t.push_back(x);
        std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        std::vector<std::string> r;
        for (const auto& x : t)
            r.push_back(x.texte);
        return r;
    }
    // The rightmost vertical line inside the frame left of xMax: the right side of a table block.
    double droiteTableau(double xMax = 1e9) const {
        double d = 0;
        for (const auto& l : surface.traits())
            if (l.x1 == l.x2 && l.x1 < std::min(xMax, page.CadreDroite - 1) && l.x1 > page.CadreGauche + 1)
                d = std::max(d, l.x1);
        return d;
    }
    void resteDansLeCadre() const {
        for (const auto& t : surface.textes()) {
            EXPECT_GE(t.x, page.CadreGauche) << t.texte;
            EXPECT_LE(t.x + pagestest::largeur(t), page.CadreDroite + 1) << t.texte;
            EXPECT_LE(t.y + t.taille * 23, page.CadreBas + 1) << t.texte;
        }
        for (const auto& l : surface.traits()) {
            EXPECT_LE(std::max(l.x1, l.x2), page.CadreDroite + 1);
            EXPECT_LE(std::max(l.y1, l.y2), page.CadreBas + 1);
        }
    }
};

std::string libelleAnnee(int a) {
    char b[16];
    std::snprintf(b, sizeof b, "%d-%02d", a, (a + 1) % 100);
    return b;
}

bool estAnnee(const std::string& t) {
    return t.size() == 7 && t[4] == '-' && std::all_of(t.begin(), t.begin() + 4, ::isdigit);
}

// The years of the table's rows, in the order drawn.
std::vector<std::string> anneesDessinees(const Etude& e) {
    std::vector<std::string> r;
    for (const auto& t : e.surface.textes())
        if (estAnnee(t.texte)) r.push_back(t.texte);
    return r;
}

} // namespace

TEST(EtudeLettres, NinetyNineYearsFillTwoBlocksTheSecondBelowTheHeader) {
    const num::FicheTheme f = dupont();
    Etude e(f);
    e.table(1975, 2073);
    EXPECT_EQ(e.etat.EtudeCourante, 3);
    EXPECT_TRUE(pagestest::contient(e.surface, "Cycles de lettres"));

    // A row reads as the calculation gives it: the first year with its placeholders.
    const num::Transits t = num::CalculeTransits(f);
    const num::LigneLettres l = num::LigneDeLettres(f, t, num::CalculeAnneeDeVie(f, t, 1));
    const auto premiere = e.tous("1975-76");
    ASSERT_EQ(premiere.size(), 1u);
    EXPECT_EQ(e.rangee(premiere[0].y),
              mots({l.Age, l.Lettres, l.Essence, l.AP, l.AU, l.Annee, l.MAstr1, l.MAstr2}));
    EXPECT_EQ(l.Essence, "...");

    // Two blocks, each under its captions; the screen is too short for 99 years, so the page ends early.
    const auto titres = e.tous("Lettres");
    ASSERT_EQ(titres.size(), 2u);
    EXPECT_EQ(e.rangee(titres[0].y, 0, titres[1].x),
              (std::vector<std::string>{"Age", "Lettres", "Essence", "A.P.", "A.U.", "Année", "M.Astr.",
                                        "M.Astr."}));
    EXPECT_GT(titres[1].x, e.page.MargeGauche + 7 * 1280);
    EXPECT_GE(titres[1].y, e.page.YEntete);
    const auto annees = anneesDessinees(e);
    ASSERT_GT(annees.size(), 60u);
    ASSERT_LT(annees.size(), 99u);
    for (size_t i = 0; i < annees.size(); ++i)
        EXPECT_EQ(annees[i], libelleAnnee(1975 + int(i)));
    e.resteDansLeCadre();

    // On paper the two blocks hold the 99 years.
    Etude p(f, true);
    p.table(1975, 2073);
    const auto imprimees = anneesDessinees(p);
    ASSERT_EQ(imprimees.size(), 99u);
    EXPECT_EQ(imprimees.back(), "2073-74");
    EXPECT_EQ(p.tous("Lettres").size(), 2u);
    EXPECT_EQ(p.surface.finsDocument(), 1);
    EXPECT_FALSE(pagestest::contient(p.surface, "Commentaires :"));
    p.resteDansLeCadre();
}

TEST(EtudeLettres, ARangeThatFitsOneColumnWidensTheColumns) {
    // The 1280 x 800 screen holds 40 rows below the first: a range of 40 years fits in one column.
    struct Cas {
        int16_t derniere;
        double facteur;
        size_t blocs;
    };
    for (const Cas c : {Cas{2030, 1.2, 1}, Cas{2031, 1.0, 2}}) {
        Etude e(dupont());
        e.table(1990, c.derniere);
        EXPECT_EQ(e.tous("Essence").size(), c.blocs) << c.derniere;
        EXPECT_EQ(anneesDessinees(e).size(), size_t(c.derniere - 1990 + 1)) << c.derniere;
        // The screen's column is 1280 / 15 pixels; a person's table is seven columns wide.
        const auto titres = e.tous("Age");
        const double droite = e.droiteTableau(c.blocs == 1 ? 1e9 : titres[1].x - 500);
        EXPECT_NEAR(droite, e.page.MargeGauche + 7 * 1280 * c.facteur, 1) << c.derniere;
        e.resteDansLeCadre();
    }
}

TEST(EtudeLettres, ACompanyHasSixColumnsAndFourRowCards) {
    const num::FicheTheme f = fiche(num::GenreSociete, {"Société Générale des Eaux"}, 1, 3, 1990);
    Etude e(f);
    e.table(1990, 2000);
    EXPECT_TRUE(pagestest::contient(e.surface, "Cycles annuels"));
    const auto age = e.tous("Age");
    ASSERT_EQ(age.size(), 1u);
    EXPECT_EQ(e.rangee(age[0].y),
              (std::vector<std::string>{"Age", "A.P.", "A.U.", "Année", "M.Astr.", "M.Astr."}));
    EXPECT_NEAR(e.droiteTableau(), e.page.MargeGauche + 5 * 1280 * 1.2, 1);

    Etude c(f);
    c.cartes(1994, 1994);
    EXPECT_EQ(c.etat.EtudeCourante, 4);
    const auto annee = c.tous("1994");
    ASSERT_EQ(annee.size(), 1u);
    // Four rows below the card's top, then nothing: no letters, no essence.
    const double H = c.page.TailleCorps() * 23;
    const num::Transits t = num::CalculeTransits(f);
    const num::CarteAnnee carte = num::CarteDeLAnnee(f, t, num::CalculeAnneeDeVie(f, t, 5));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(c.rangee(annee[0].y + r * H),
                  mots({carte.Lignes[size_t(r)].first, carte.Lignes[size_t(r)].second}))
            << r;
    EXPECT_TRUE(c.rangee(annee[0].y + 4 * H).empty());
}

TEST(EtudeLettres, CardsRunInBandsBesideTheHeaderAndStopAtTheBottom) {
    const num::FicheTheme f = dupont();
    Etude e(f);
    e.cartes(1975, 2094);
    EXPECT_TRUE(pagestest::contient(e.surface, "Etude par année"));
    // Row 1 of each card: ages and year ("..." before the first birthday).
    std::map<double, std::vector<double>> bandes; // y -> x of the cards
    int cartes = 0;
    for (int a = 1975; a <= 2094; ++a) {
        const auto t = e.tous(std::to_string(a));
        if (t.empty()) break;
        ++cartes;
        bandes[t[0].y].push_back(t[0].x);
    }
    EXPECT_EQ(e.tous("...").front().y, e.tous("1975").front().y);
    ASSERT_GE(bandes.size(), 2u);
    ASSERT_LT(cartes, 120);
    // 120 years do not fit one column: the cards keep the plain width.
    const double w = 1280, H = e.page.TailleCorps() * 23;
    double yPrecedent = -1;
    for (const auto& [y, xs] : bandes) {
        if (yPrecedent >= 0) {
            EXPECT_NEAR(y - yPrecedent, 7 * H, 1);
        }
        yPrecedent = y;
        // The cards' left sides: the top borders of their first rows, two columns wide.
        std::vector<double> gauches;
        for (const auto& l : e.surface.traits())
            if (std::abs(l.y1 - y) < 1 && l.y2 == l.y1 && std::abs(l.x2 - l.x1 - 2 * w) < 1)
                gauches.push_back(l.x1);
        std::sort(gauches.begin(), gauches.end());
        ASSERT_EQ(gauches.size(), xs.size());
        EXPECT_NEAR(gauches[0], e.page.MargeGauche, 1);
        for (size_t i = 1; i < gauches.size(); ++i)
            EXPECT_NEAR(gauches[i] - gauches[i - 1], 2.3 * w, 1);
    }
    // No card reaches the header or the bottom margin.
    for (const auto& l : e.surface.traits()) {
        if (l.x1 >= e.page.CadreDroite - 1 || l.x1 <= e.page.CadreGauche + 1 || l.y1 <= e.page.CadreHaut + 1)
            continue;
        EXPECT_LE(std::max(l.x1, l.x2), e.page.XEntete + 1);
        EXPECT_LE(std::max(l.y1, l.y2), e.page.HauteurPage - e.page.MargeBas + 1);
    }
    e.resteDansLeCadre();
}

TEST(EtudeLettres, CardsKeepTheAnniversaryCyclesAndTheAgesOfASimplifiedEntryPlain) {
    // A simplified entry born in 1979 is 11 at the end of 1990: "11 ans", not underlined.
    Etude e(fiche(num::GenreSimplifie, {"Durand", "Marie"}, 5, 3, 1979));
    e.cartes(1990, 1990);
    const auto onze = e.tous("11");
    ASSERT_EQ(onze.size(), 1u);
    EXPECT_FALSE(onze[0].souligne);
    EXPECT_TRUE(pagestest::contient(e.surface, "ans"));

    // A person's anniversary cycle reduced to 99 may be a master number: plain too.
    const num::FicheTheme f = dupont();
    const num::Transits t = num::CalculeTransits(f);
    int annee = 0;
    std::string maitre;
    for (int n = 2; n <= 120 && !annee; ++n) {
        const auto c = num::CarteDeLAnnee(f, t, num::CalculeAnneeDeVie(f, t, n)).Lignes[3];
        for (const std::string& v : {c.first, c.second})
            if (v == "11" || v == "22") {
                annee = 1975 + n - 1;
                maitre = v;
            }
    }
    ASSERT_NE(annee, 0);
    Etude m(f);
    m.cartes(int16_t(annee), int16_t(annee));
    const auto cycles = m.tous(maitre);
    ASSERT_FALSE(cycles.empty()) << annee;
    for (const auto& x : cycles)
        EXPECT_FALSE(x.souligne) << annee;
}

TEST(EtudeLettres, WithoutAChartOrYearsInRangeNothingButTheFrame) {
    for (const bool parAnnee : {false, true}) {
        Etude e(fiche(num::GenrePersonne, {"  "}, 1, 1, 2000));
        e.etat.EtudeCourante = 1;
        if (parAnnee)
            e.cartes(2000, 2010);
        else
            e.table(2000, 2010);
        EXPECT_EQ(e.dialogues.messages,
                  std::vector<std::string>{"Introduire un Nouveau nom ou Ouvrir un thème numérologique"});
        EXPECT_TRUE(e.surface.vide());
        EXPECT_EQ(e.etat.EtudeCourante, 1);

        // Years before the birth or a first year after the last: the frame and the header only.
        Etude v(dupont());
        if (parAnnee)
            v.cartes(1990, 1980);
        else
            v.table(1900, 1950);
        EXPECT_TRUE(v.dialogues.messages.empty());
        EXPECT_TRUE(pagestest::contient(v.surface, "Jean"));
        EXPECT_EQ(v.surface.traits().size(), 4u) << parAnnee;
    }
}
