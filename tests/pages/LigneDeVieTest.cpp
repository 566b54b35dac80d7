#include "pages/LigneDeVie.h"
#include "Dessin.h"
#include "calc/AnneesDeVie.h"
#include "calc/EtudeNatale.h"
#include "calc/Transits.h"
#include "windows/InfoBulles.h"

#include <gtest/gtest.h>

#include <map>

using pagestest::Dessin;
using pagestest::theme;
using Texte = num::SurfaceEnregistree::Texte;

namespace {

// A life path of 22 (7 November 1975: 7 + 11 + 1975 = 1993, whose digits make 22), a birth on 29 February
// with long names, and a simplified entry; all studied in 2026.
num::FicheTheme cheminVingtDeux() {
    return theme(num::GenrePersonne, {"Lefèvre", "Jean", "Marie"}, 7, 11, 1975);
}
num::FicheTheme bissextile() {
    return theme(num::GenrePersonne,
                 {"Montmorency-Laval-Beaufort", "Marie-Charlotte-Amélie", "Anne-Sophie-Bénédicte"}, 29, 2,
                 1988);
}
num::FicheTheme simplifiee() {
    return theme(num::GenreSimplifie, {"Martin", "Élise"}, 3, 11, 1990);
}
std::vector<num::FicheTheme> troisThemes() {
    std::vector<num::FicheTheme> v = {cheminVingtDeux(), bissextile(), simplifiee()};
    for (auto& f : v)
        f.AnneeRef = 2026;
    return v;
}

// The texts drawn in each zone of the page (the name a tool tip gives), in drawing order.
std::map<std::string, std::vector<const Texte*>> parZone(const Dessin& d) {
    std::map<std::string, std::vector<const Texte*>> zones;
    for (const auto& z : d.reperes.Zones) {
        auto& textes = zones[z.nom];
        for (const Texte& t : d.surface.textes()) {
            const double x = t.x + d.surface.largeur(t) / 2, y = t.y + d.surface.hauteur(t) / 2;
            if (x >= z.x1 && x < z.x2 && y >= z.y1 && y < z.y2) textes.push_back(&t);
        }
    }
    return zones;
}

// What each zone must show, from the calculation library: the number of each period, and of each year of
// the span from the birth on.
std::map<std::string, std::string> attendus(const num::FicheTheme& f, const num::PlageVie& plage) {
    const num::EtudeNatale e = num::CalculeNatal(f);
    const num::Transits t = num::CalculeTransits(f);
    std::map<std::string, std::string> v = {
        {"Premier Cycle", std::to_string(e.CycleMois)},
        {"Deuxième Cycle", std::to_string(e.CycleJour)},
        {"Troisième Cycle", std::to_string(e.CycleAnnee)},
        {"Défi 1", std::to_string(e.Defis[0])},
        {"Défi 2", std::to_string(e.Defis[1])},
        {"Défi majeur", std::to_string(e.Defis[2])},
    };
    for (int i = 0; i < 4; ++i)
        v["Réalisation " + std::to_string(i + 1)] = std::to_string(e.Realisations[i]);
    for (int32_t annee = std::max(plage.Debut, int32_t(f.AnneeNaiss)); annee <= plage.Fin; ++annee) {
        const int32_t n = annee - f.AnneeNaiss + 1;
        const num::AnneeDeVie a = num::CalculeAnneeDeVie(f, t, n);
        const std::string y = " " + std::to_string(annee);
        v["Cycle Anniversaire" + y] = a.CAp;
        v["Année Personnelle" + y] = std::to_string(a.APMaitre ? a.APMaitre : a.AP);
        if (t.lettrePrenom(n)) v["Lettre du prénom" + y] = std::string(1, t.lettrePrenom(n));
        if (t.lettreNom(n)) v["Lettre du nom" + y] = std::string(1, t.lettreNom(n));
    }
    return v;
}

Dessin& dessine(Dessin& d) {
    d.dessine(&num::LigneDeVie);
    return d;
}

} // namespace

TEST(LigneDeVie, EveryBandShowsTheNumbersOfTheCalculationLibraryEachNamedUnderTheMouse) {
    for (const num::FicheTheme& f : troisThemes()) {
        SCOPED_TRACE(f.Noms[0]);
        Dessin d(f);
        dessine(d);
        EXPECT_TRUE(d.dialogues.messages.empty());
        EXPECT_EQ(d.etat.EtudeCourante, num::EtudeLigneDeVie);
        EXPECT_TRUE(pagestest::contient(d.surface, "Ligne de vie"));

        const auto zones = parZone(d);
        const auto attendu = attendus(f, num::PlageLigneDeVie(f, {}));
        std::map<std::string, std::string> lu;
        for (const auto& [nom, textes] : zones) {
            ASSERT_FALSE(textes.empty()) << nom;
            // A period shows its name, then its number; a year its number alone.
            const Texte& valeur = *textes.back();
            lu[nom] = valeur.texte;
            // Master numbers are marked, except in the anniversary cycles, which are never underlined.
            if (nom.rfind("Cycle Anniversaire", 0) != 0) {
                EXPECT_EQ(valeur.souligne, valeur.texte == "11" || valeur.texte == "22") << nom;
            }
            num::InfoBulles bulles;
            bulles.deplacement(float(valeur.x + d.surface.largeur(valeur) / 2),
                               float(valeur.y + d.surface.hauteur(valeur) / 2), d.reperes);
            EXPECT_EQ(bulles.bulle(), nom);
        }
        EXPECT_EQ(lu, attendu);
    }
}

TEST(LigneDeVie, PeriodsChangeAtTheAgesOfTheLifePathAndMasterNumbersAreMarked) {
    // Life path 22 takes the ages of 4: cycles end at 24 and 60, réalisations at 32, 41 and 50.
    num::FicheTheme f = cheminVingtDeux();
    ASSERT_EQ(num::CheminDeVie(f).cv, 22);
    f.AnneeRef = 2026;
    Dessin d(f);
    dessine(d);
    const auto zones = parZone(d);
    auto valeur = [&](const std::string& nom) { return zones.at(nom).back()->texte; };
    EXPECT_EQ(valeur("Premier Cycle"), "2");
    EXPECT_EQ(valeur("Deuxième Cycle"), "7");
    EXPECT_EQ(valeur("Troisième Cycle"), "4");
    EXPECT_EQ(valeur("Réalisation 1"), "9");
    EXPECT_EQ(valeur("Réalisation 2"), "2");
    EXPECT_EQ(valeur("Réalisation 3"), "11");
    EXPECT_EQ(valeur("Réalisation 4"), "6");
    EXPECT_EQ(valeur("Défi majeur"), "2");
    for (const char* limite : {"24 ans", "60 ans", "2007", "2016", "2025"})
        EXPECT_TRUE(pagestest::contient(d.surface, limite)) << limite;
    // The changes stand where the periods meet: the end of the first cycle is the start of the second.
    const auto& z = d.reperes.Zones;
    auto zone = [&](const std::string& nom) {
        return *std::find_if(z.begin(), z.end(), [&](const auto& x) { return x.nom == nom; });
    };
    EXPECT_EQ(zone("Premier Cycle").x2, zone("Deuxième Cycle").x1);
    EXPECT_EQ(zone("Deuxième Cycle").x1, zone("Année Personnelle 1999").x1);
    EXPECT_EQ(zone("Réalisation 4").x1, zone("Année Personnelle 2025").x1);
    EXPECT_EQ(zone("Défi majeur").x1, zone("Réalisation 3").x1);

    // 2000 + 11 + 7 = 2018, 20 + 9 = 29: a personal year 11; 2020 gives 22.
    EXPECT_EQ(valeur("Année Personnelle 2000"), "11");
    EXPECT_EQ(valeur("Année Personnelle 2002"), "22");
    EXPECT_TRUE(zones.at("Année Personnelle 2002").back()->gras);
    // The study year: marked above the bands and drawn bold in the colour of the marks.
    EXPECT_TRUE(pagestest::contient(d.surface, "2026 (51 ans)"));
    const Texte& etude = *zones.at("Année Personnelle 2026").back();
    EXPECT_TRUE(etude.gras);
    EXPECT_EQ(etude.couleur, d.etat.Couleur[2]);
    EXPECT_NE(zones.at("Année Personnelle 2027").back()->couleur, d.etat.Couleur[2]);
}

TEST(LigneDeVie, LettersStandUnderTheNameTheyComeFrom) {
    // Simplified entry: ÉLISE then MARTIN, one letter a year.
    Dessin s(simplifiee());
    dessine(s);
    const auto zs = parZone(s);
    EXPECT_EQ(zs.at("Lettre du prénom 1990").back()->texte, "E");
    EXPECT_EQ(zs.at("Lettre du prénom 1994").back()->texte, "E");
    EXPECT_EQ(zs.at("Lettre du nom 1995").back()->texte, "M");
    EXPECT_FALSE(zs.count("Lettre du nom 1990"));
    EXPECT_FALSE(zs.count("Lettre du prénom 1995"));
    EXPECT_EQ(zs.at("Lettre du prénom 2001").back()->texte, "E");

    // A person: J one year, E five, A one...; the surname's L three years, E five.
    Dessin p(cheminVingtDeux());
    dessine(p);
    const auto zp = parZone(p);
    const std::pair<int, const char*> prenom[] = {{1975, "J"}, {1976, "E"}, {1980, "E"}, {1981, "A"}};
    for (const auto& [annee, lettre] : prenom)
        EXPECT_EQ(zp.at("Lettre du prénom " + std::to_string(annee)).back()->texte, lettre) << annee;
    const std::pair<int, const char*> nom[] = {{1975, "L"}, {1977, "L"}, {1978, "E"}};
    for (const auto& [annee, lettre] : nom)
        EXPECT_EQ(zp.at("Lettre du nom " + std::to_string(annee)).back()->texte, lettre) << annee;
}

TEST(LigneDeVie, SpansFromTheBirthTo90ByDefaultOrOverTheYearsChosen) {
    struct Cas {
        const char* quoi;
        num::PlageVie choisie;
        int32_t premiere, derniere; // years with values
        std::vector<const char*> ages, absents;
        size_t periodesHors; // periods wholly outside the span
    };
    const Cas cas[] = {
        {"de la naissance à 90 ans", {}, 1975, 2065, {"0", "10", "90"}, {"100"}, 0},
        // Ages 25 to 55: the first cycle ended at 24, the third starts at 60.
        {"des années choisies", {2000, 2030, 1975}, 2000, 2030, {"30", "40", "50"}, {"0", "20", "60"}, 2},
        {"avant la naissance", {1970, 2040, 1975}, 1975, 2040, {"0", "60"}, {"70"}, 0},
        // Years chosen for another chart are not this one's.
        {"choisies pour un autre thème", {2000, 2030, 1980}, 1975, 2065, {"0", "90"}, {}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        num::FicheTheme f = cheminVingtDeux();
        f.AnneeRef = 2026;
        Dessin d(f);
        d.etat.PlageVieChoisie = c.choisie;
        dessine(d);
        const auto zones = parZone(d);
        int32_t premiere = 9999, derniere = 0;
        for (const auto& [nom, textes] : zones)
            if (nom.rfind("Année Personnelle ", 0) == 0) {
                const int32_t a = std::stoi(nom.substr(18));
                premiere = std::min(premiere, a);
                derniere = std::max(derniere, a);
            }
        EXPECT_EQ(premiere, c.premiere);
        EXPECT_EQ(derniere, c.derniere);
        EXPECT_EQ(zones.size(), attendus(f, num::PlageLigneDeVie(f, c.choisie)).size() - c.periodesHors);
        for (const char* age : c.ages)
            EXPECT_TRUE(pagestest::contient(d.surface, age)) << age;
        for (const char* age : c.absents)
            EXPECT_FALSE(pagestest::contient(d.surface, age)) << age;
    }

    // Before the birth nothing is drawn in the bands: the first cycle starts at the birth, not at the axis.
    num::FicheTheme f = cheminVingtDeux();
    Dessin avant(f);
    avant.etat.PlageVieChoisie = {1970, 2040, 1975};
    dessine(avant);
    const auto& z = avant.reperes.Zones;
    auto zone = [&](const std::string& nom) {
        return *std::find_if(z.begin(), z.end(), [&](const auto& x) { return x.nom == nom; });
    };
    const int32_t naissance = zone("Année Personnelle 1975").x1;
    EXPECT_EQ(zone("Premier Cycle").x1, naissance);
    for (const auto& x : z)
        EXPECT_GE(x.x1, naissance) << x.nom;
    // The axis starts five years earlier: the age 0 stands under the birth, not at the axis' start.
    const Texte* zero = avant.surface.cherche("0");
    ASSERT_NE(zero, nullptr);
    EXPECT_NEAR(zero->x + avant.surface.largeur(*zero) / 2, naissance, 1);
}

TEST(LigneDeVie, ReadsCleanOnEveryScreenAndOnPaperEitherWay) {
    std::vector<num::FicheTheme> themes = troisThemes();
    std::vector<num::PlageVie> plages = {{}, {}, {}};
    // The longest span, starting before the birth.
    themes.push_back(troisThemes()[0]);
    plages.push_back({1960, 2080, 1975});
    for (size_t i = 0; i < themes.size(); ++i)
        for (const double pixels : {800.0, 1024.0, 1280.0, 0.0, -1.0}) {
            SCOPED_TRACE(std::to_string(i) + " " + std::to_string(pixels));
            Dessin d(themes[i], pixels, pixels <= 0, true, pixels < 0);
            d.etat.PlageVieChoisie = plages[i];
            dessine(d);
            EXPECT_EQ(d.defautsDeMiseEnPage(true), std::vector<std::string>{});
            // Nothing runs below the frame either.
            for (const Texte& t : d.surface.textes())
                ASSERT_LT(t.y + d.surface.hauteur(t), d.page.CadreBas) << t.texte;
        }
}

TEST(LigneDeVie, ACompanyOrNoChartGetsTheMessageOnly) {
    struct Cas {
        num::FicheTheme fiche;
        const char* message;
    };
    const Cas cas[] = {
        {theme(num::GenreSociete, {"SARL Les Éditions du Cèdre"}, 12, 4, 2004),
         num::MessageLigneDeVieSociete},
        {theme(num::GenrePersonne, {"  "}, 1, 1, 2000),
         "Introduire un Nouveau nom ou Ouvrir un thème numérologique"},
    };
    for (const Cas& c : cas) {
        Dessin d(c.fiche);
        d.etat.EtudeCourante = 1;
        d.reperes.note(7, 500, 600);
        dessine(d);
        EXPECT_EQ(d.dialogues.messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(d.surface.vide());
        EXPECT_EQ(d.surface.effacements(), 0);
        EXPECT_EQ(d.etat.EtudeCourante, 1);
        EXPECT_EQ(d.reperes.RepereX[7], 500);
    }
}

TEST(PlageLigneDeVie, KeepsOnlyYearsChosenForThisChartThatMakeASpan) {
    const num::FicheTheme f = cheminVingtDeux();
    const num::PlageVie defaut{1975, 2065, 1975};
    struct Cas {
        num::PlageVie choisie, attendue;
    };
    const Cas cas[] = {
        {{}, defaut},
        {{1990, 1990, 1975}, {1990, 1990, 1975}},
        {{1960, 2080, 1975}, {1960, 2080, 1975}}, // 121 years
        {{1960, 2081, 1975}, defaut},             // one too many
        {{2000, 1999, 1975}, defaut},
        {{2000, 2030, 1976}, defaut},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(num::PlageLigneDeVie(f, c.choisie), c.attendue) << c.choisie.Debut << "-" << c.choisie.Fin;
}
