#include "pages/LigneDeVie.h"
#include "Dessin.h"
#include "calc/AnneesDeVie.h"
#include "calc/Chaine.h"
#include "calc/EtudeAnnee.h"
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

// What a zone is, without the value its tool tip gives after " : ".
std::string cle(const std::string& bulle) {
    return bulle.substr(0, bulle.find(" : "));
}

// The texts drawn in each zone of the page (by what the tool tip names), in drawing order.
std::map<std::string, std::vector<const Texte*>> parZone(const Dessin& d) {
    std::map<std::string, std::vector<const Texte*>> zones;
    for (const auto& z : d.reperes.Zones) {
        auto& textes = zones[cle(z.nom)];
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
        v["Année Personnelle" + y] = std::to_string(a.AP);
        if (t.lettrePrenom(n)) v["Lettre du prénom" + y] = std::string(1, t.lettrePrenom(n));
        if (t.lettreNom(n)) v["Lettre du nom" + y] = std::string(1, t.lettreNom(n));
        if (t.lettrePrenom2(n)) v["Lettre du 2e prénom" + y] = std::string(1, t.lettrePrenom2(n));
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
            // The tool tip names the zone and gives its value.
            num::InfoBulles bulles;
            bulles.deplacement(float(valeur.x + d.surface.largeur(valeur) / 2),
                               float(valeur.y + d.surface.hauteur(valeur) / 2), d.reperes);
            EXPECT_EQ(cle(bulles.bulle()), nom);
            EXPECT_NE(bulles.bulle().find(" : "), std::string::npos) << bulles.bulle();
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
        return *std::find_if(z.begin(), z.end(), [&](const auto& x) { return cle(x.nom) == nom; });
    };
    // The tool tips give the value and the years.
    const std::vector<std::string> bulles = {
        "Premier Cycle : 2, de 1975 à 1999",
        "Deuxième Cycle : 7, de 1999 à 2035",
        "Troisième Cycle : 4, à partir de 2035",
        "Réalisation 2 : 2, de 2007 à 2016",
        "Réalisation 4 : 6, à partir de 2025",
        "Défi majeur : 2, à partir de 2016",
        "Cycle Anniversaire 2026 : " + num::CalculeAnneeDeVie(f, num::CalculeTransits(f), 52).CAp,
        "Lettre du prénom 1975 : J"};
    for (const std::string& bulle : bulles)
        EXPECT_TRUE(std::any_of(z.begin(), z.end(), [&](const auto& x) { return x.nom == bulle; })) << bulle;
    EXPECT_EQ(zone("Premier Cycle").x2, zone("Deuxième Cycle").x1);
    EXPECT_EQ(zone("Deuxième Cycle").x1, zone("Année Personnelle 1999").x1);
    EXPECT_EQ(zone("Réalisation 4").x1, zone("Année Personnelle 2025").x1);
    EXPECT_EQ(zone("Défi majeur").x1, zone("Réalisation 3").x1);

    // 2000 + 11 + 7 = 2018, 20 + 9 = 29 = 11 = 2: the year reads as a 2, through a master 11 noted small
    // and underlined above it; 2002 reads 22/4.
    for (const auto& [annee, note, valeurAnnee] :
         {std::tuple{"2000", "11", "2"}, std::tuple{"2002", "22", "4"}}) {
        const auto& textes = zones.at(std::string("Année Personnelle ") + annee);
        ASSERT_EQ(textes.size(), 2u) << annee;
        EXPECT_EQ(textes[0]->texte, note);
        EXPECT_TRUE(textes[0]->souligne);
        EXPECT_LT(textes[0]->taille, textes[1]->taille);
        EXPECT_LT(textes[0]->y, textes[1]->y);
        EXPECT_EQ(textes[1]->texte, valeurAnnee);
        EXPECT_FALSE(textes[1]->souligne);
        EXPECT_TRUE(std::any_of(z.begin(), z.end(), [&](const auto& x) {
            return x.nom == std::string("Année Personnelle ") + annee + " : " + note + "/" + valeurAnnee;
        })) << annee;
    }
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
        return *std::find_if(z.begin(), z.end(), [&](const auto& x) { return cle(x.nom) == nom; });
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

// The personal years read as the year page reads them: the last value of its chain, after the master number
// the chain goes through, if any. Every year of two charts, one of them a simplified entry.
TEST(LigneDeVie, PersonalYearsAreTheOnesTheYearPageEndsOn) {
    for (const num::FicheTheme& f : {cheminVingtDeux(), simplifiee()}) {
        Dessin d(f);
        dessine(d);
        const auto zones = parZone(d);
        const num::PlageVie plage = num::PlageLigneDeVie(f, {});
        for (int32_t annee = plage.Debut; annee <= plage.Fin; ++annee) {
            const num::Chaine chaine =
                num::ChaineReduction(num::CalculeAnnee(f, annee).AnneePersonnelle, 9);
            std::string maitre;
            for (const num::ValeurChaine& v : chaine.valeurs)
                if (v.valeur == 11 || v.valeur == 22) maitre = std::to_string(v.valeur);
            std::string lu;
            for (const Texte* t : zones.at("Année Personnelle " + std::to_string(annee)))
                lu += t->texte;
            EXPECT_EQ(lu, maitre + std::to_string(chaine.valeurs.back().valeur)) << f.Noms[0] << " " << annee;
        }
    }
}

// A short span labels every year under the axis; the second given name has its letters.
TEST(LigneDeVie, ShortSpanLabelsEveryYearAndTheSecondGivenNameHasItsLetters) {
    num::FicheTheme f = cheminVingtDeux();
    f.AnneeRef = 2026;
    for (const double pixels : {800.0, 1024.0}) {
        Dessin d(f, pixels, false, true);
        d.etat.PlageVieChoisie = {2000, 2028, 1975};
        dessine(d);
        // Each year under its tick, in full or by its last two digits where four do not fit, the tens in
        // full; none runs into its neighbour.
        for (int32_t annee = 2000; annee <= 2028; ++annee) {
            const std::string court = std::to_string(annee).substr(2);
            EXPECT_TRUE(pagestest::contient(d.surface, std::to_string(annee)) ||
                        (annee % 10 != 0 && pagestest::contient(d.surface, court)))
                << pixels << " " << annee;
        }
        for (int32_t age = 25; age <= 53; ++age)
            EXPECT_TRUE(pagestest::contient(d.surface, std::to_string(age))) << pixels << " " << age;
        EXPECT_EQ(d.defautsDeMiseEnPage(true), std::vector<std::string>{}) << pixels;
    }

    // Jean Marie Lefèvre: MARIE from the first year, M for four years (M = 4).
    Dessin d(f);
    dessine(d);
    const auto legende = [](const Dessin& x) {
        return pagestest::contient(x.surface, "Lettres du 2e prénom") || pagestest::contient(x.surface, "2e prénom");
    };
    EXPECT_TRUE(legende(d));
    const auto zones = parZone(d);
    for (const auto& [annee, lettre] : {std::pair{1975, "M"}, std::pair{1978, "M"}, std::pair{1979, "A"}})
        EXPECT_EQ(zones.at("Lettre du 2e prénom " + std::to_string(annee)).back()->texte, lettre) << annee;
    // Without a second given name, no band for it.
    Dessin s(simplifiee());
    dessine(s);
    EXPECT_FALSE(legende(s));
}
