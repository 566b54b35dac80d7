// Reports of five charts from the shipped text bases, read page by page as poppler reads them: the type of
// the figures, the fill of each page, the reminders, the one study year and the cover.
#include "texts/RapportClient.h"

#include "calc/Cp1252.h"
#include "files/EtatAppli.h"
#include "files/Themes.h"
#include "platform/DialoguesSilencieux.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"
#include "texts/RapportTypographie.h"

#include "tests/rapport/Commande.h"
#include "tests/support/DossierThemes.h"
#include "tests/support/TempHome.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using rapporttest::sortie;
using ::testing::HasSubstr;

namespace {

// A chart with a second given name, dated the day the reports are made.
num::FicheTheme personne(int16_t genre, const std::string& nom, const std::string& prenom1,
                         const std::string& prenom2, int16_t j, int16_t m, int16_t a) {
    num::FicheTheme f = numtest::theme(genre, nom, prenom1, j, m, a);
    f.Noms[2] = num::utf8VersCp1252(prenom2);
    f.JourRef = 13;
    f.MoisRef = 12;
    return f;
}

struct Mot {
    int page;
    double haut, hauteur;
    std::string texte;
};

// Every word of the PDF with its page and its box (points), as pdftotext -bbox gives them.
std::vector<Mot> mots(const std::string& pdf, std::vector<double>& hauteursPages) {
    const std::string html = sortie("pdftotext -bbox '" + pdf + "' -");
    std::vector<Mot> r;
    static const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const std::regex mot(R"re(<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    std::size_t pos = 0;
    int n = 0;
    while (true) {
        std::smatch m;
        const std::string reste = html.substr(pos);
        if (!std::regex_search(reste, m, page)) break;
        ++n;
        hauteursPages.push_back(std::stod(m[2]));
        const std::size_t debut = pos + static_cast<std::size_t>(m.position(0) + m.length(0));
        const std::size_t fin = html.find("</page>", debut);
        const std::string corps = html.substr(debut, fin - debut);
        for (auto it = std::sregex_iterator(corps.begin(), corps.end(), mot); it != std::sregex_iterator(); ++it) {
            const double y0 = std::stod((*it)[1]), y1 = std::stod((*it)[2]);
            r.push_back({n, y0, y1 - y0, (*it)[3]});
        }
        pos = fin;
    }
    return r;
}

TEST(RapportPapier, FiveReportsReadWellOnEveryPage) {
    if (sortie("command -v pdftotext").empty()) GTEST_SKIP() << "poppler absent";
    struct Cas {
        const char* nom;
        num::FicheTheme theme;
        std::string etudes;
        num::FicheTheme second;
        std::string annee; // the one year the document speaks of
        std::string suivante = {}; // a forecast made late in a year tells the coming year too, in its own chapter
    };
    num::FicheTheme femme;
    ASSERT_TRUE(num::LitTheme(NUM_SOURCE_DIR "/data/dossier/Exemple.num", femme));
    // An old reference date: the natal report still speaks of the day it is made.
    femme.JourRef = 15;
    femme.MoisRef = 6;
    femme.AnneeRef = 2020;
    // Intime 11, a Réalisation 22, three cycles on the same number.
    const num::FicheTheme homme = personne(num::GenrePersonne, "Garnier", "Henri", "Paul", 29, 11, 1973);
    const num::FicheTheme simple = personne(num::GenreSimplifie, "Durand", "Marc", "", 3, 3, 1985);
    num::FicheTheme prevision = personne(num::GenrePersonne, "Lefèvre", "Sophie", "Anne", 14, 5, 1981);
    prevision.JourRef = 12;
    // A natal report speaks of the day it is made; a forecast and an agreement of the chart's date.
    const std::vector<Cas> cas = {{"femme", femme, "11    ", {}, "2026"},
                                  {"homme 11 et 22", homme, "11    ", {}, "2026"},
                                  {"saisie simplifiée", simple, "11    ", {}, "2026"},
                                  {"prévisions de décembre", prevision, "  111 ", {}, "2026", "2027"},
                                  {"couple", femme, "     1", homme, "2020"}};
    const std::string dossier = numtest::makeTempDir("rapport-papier");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        num::EtatAppli etat;
        etat.DossierAppli = NUM_PROGRAM_DIR;
        etat.ThemeCourant = c.theme;
        etat.ThemeSecond = c.second;
        plat::DialoguesSilencieux dialogues;
        num::LecteurSections lecteur;
        num::Interpret moteur(etat, dialogues, lecteur);
        moteur.InitListes();
        moteur.ChoisitSections(c.etudes);
        num::RapportClient r(etat, lecteur);
        r.setSections(moteur);
        r.setDateEtude(13, 12, 2026);
        const std::string pdf = dossier + "rapport.pdf";
        ASSERT_TRUE(r.EcritPdf(pdf));

        std::set<int> figures;
        for (const auto& p : r.placesFigures())
            figures.insert(p.page);
        std::vector<double> hauteurs;
        const std::vector<Mot> tous = mots(pdf, hauteurs);
        ASSERT_EQ(static_cast<int>(hauteurs.size()), r.NbPages());

        std::map<int, std::set<long>> lignes; // page -> rows of text between the header and the footer
        std::map<int, std::string> textes;
        for (const Mot& m : tous) {
            const double h = hauteurs[static_cast<std::size_t>(m.page - 1)];
            textes[m.page] += m.texte + " ";
            // A word's box is about 1.12 times its type in these fonts.
            if (figures.count(m.page)) {
                EXPECT_GE(m.hauteur / 1.12, 6.95) << "page " << m.page << " : " << m.texte;
            }
            if (m.haut > 55 && m.haut < h - 50) lignes[m.page].insert(std::lround(m.haut / 4));
        }
        for (int p = 2; p <= r.NbPages(); ++p) {
            if (figures.count(p)) continue;
            EXPECT_GE(lignes[p].size(), 6u) << "page " << p << " : " << textes[p].substr(0, 200);
        }
        // The cover has no number; the others do.
        EXPECT_THAT(textes[1], ::testing::Not(HasSubstr("Page 1 /")));
        EXPECT_THAT(textes[2], HasSubstr("Page 2 / " + std::to_string(r.NbPages())));

        // Each reminder once, never to its own page, and never alone on a page.
        const std::string plein = sortie("pdftotext -layout '" + pdf + "' -");
        static const std::regex rappel(R"re(Le texte complet est page (\d+))re");
        std::set<std::string> vus;
        for (int p = 2; p <= r.NbPages(); ++p) {
            const std::string t = textes[p];
            for (auto it = std::sregex_iterator(t.begin(), t.end(), rappel); it != std::sregex_iterator(); ++it) {
                EXPECT_NE(std::stoi((*it)[1]), p) << "a reminder to the page being read";
                const std::size_t fin = t.find("».", static_cast<std::size_t>(it->position(0)));
                const std::string ligne = t.substr(static_cast<std::size_t>(it->position(0)),
                                                   fin - static_cast<std::size_t>(it->position(0)));
                EXPECT_TRUE(vus.insert(ligne).second) << "twice: " << ligne;
            }
        }
        EXPECT_THAT(plein, ::testing::Not(HasSubstr("Ce nombre revient")));

        // One study year: the cover's, the summary's, the synthesis' and the life line's.
        const std::string annee = c.annee;
        EXPECT_THAT(textes[1], HasSubstr("établi le 13 décembre 2026"));
        static const std::regex annees(
            R"re((Votre période, en|En|Année Personnelle|prévisions pour) (\d{4}))re");
        int vues = 0;
        for (auto it = std::sregex_iterator(plein.begin(), plein.end(), annees); it != std::sregex_iterator();
             ++it, ++vues)
            EXPECT_TRUE((*it)[2] == annee || (!c.suivante.empty() && (*it)[2] == c.suivante)) << (*it)[0];
        EXPECT_GE(vues, 2);
        static const std::regex marque(R"re((\d{4}) \(\d+ ans\))re");
        for (auto it = std::sregex_iterator(plein.begin(), plein.end(), marque); it != std::sregex_iterator(); ++it)
            EXPECT_EQ((*it)[1], annee) << "the life line's mark";

        // The engine's captions reach the client written out (the figures' cells of digits aside).
        std::string texte;
        for (const auto& [p, t] : textes)
            if (!figures.count(p)) texte += t;
        for (const char* brut : {"né(e)", "Etude", "Thème Natal", " * ", " 2me ", "(fin de la vie)"})
            EXPECT_THAT(texte, ::testing::Not(HasSubstr(brut))) << brut;
        // Months in lower case inside a sentence ("Pour Décembre 2026" was the engine's caption); a heading
        // may open on one (the words of a page are read in a row, so only a word that leads into a date counts).
        static const std::regex moisMajuscule(R"re(\b(Pour|pour|de|en|le|du|au|et) (Janvier|Février|Mars|Avril|Mai|Juin|Juillet|Août|Septembre|Octobre|Novembre|Décembre) \d{4})re");
        std::smatch trouve;
        EXPECT_FALSE(std::regex_search(texte, trouve, moisMajuscule)) << "a month with a capital inside a sentence: " << trouve.str(0);
        for (const int p : figures)
            for (const char* brut : {"né(e)", "Etude", "Thème Natal"})
                EXPECT_THAT(textes[p], ::testing::Not(HasSubstr(brut))) << brut;
    }
}

TEST(RapportPapier, TheEnginesCaptionsAreWrittenForTheClient) {
    const std::vector<std::pair<const char*, const char*>> cas = {
        {"né(e) le 23 Août 1974", "date de naissance\u00a0: 23 août 1974"},
        {"né(e) le 23 / 8 / 1974", "date de naissance\u00a0: 23 août 1974"},
        {"Pour Décembre 2026", "Pour décembre 2026"},
        {"Décembre 2026 commence", "Décembre 2026 commence"},
        {"Jusqu'à votre anniversaire (8/2026), vous", "Jusqu'à votre anniversaire (août 2026), vous"},
        {"le 1 Mars 2010", "le 1er mars 2010"},
        {"Thème Natal — Sophie * Garnier", "Thème natal — Sophie Garnier"},
        {"Etude de la Naissance", "Étude de la naissance"},
        {"le 2me cycle", "le 2e cycle"},
        {"Période : 3 mars 2010 – (fin de la vie).", "Période : 3 mars 2010, jusqu'au terme de la vie."},
        {"les nombres de Hélène que Anne porte", "les nombres d'Hélène qu'Anne porte"},
        {"les nombres de Paul que Marc porte", "les nombres de Paul que Marc porte"},
        {"(Age : 52 ans)", "(Âge : 52 ans)"},
    };
    for (const auto& [brut, client] : cas)
        EXPECT_EQ(num::typo::client(QString::fromUtf8(brut)).toStdString(), client) << brut;
    EXPECT_EQ(num::typo::dateAvecJour(6, 12, 2026).toStdString(), "dimanche 6 décembre 2026");
    EXPECT_EQ(num::typo::jourCourt(QStringLiteral("ma 15")).toStdString(), "mardi 15");
}

} // namespace
