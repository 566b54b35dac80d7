// The course as the course window reads it: every section through GetSection, the lesson titles
// of the lesson menu, the fiche pictures, a definition for every underlined word, and the files
// opened by a word processor.
#include "Lecture.h"

#include "calc/Cp1252.h"
#include "texts/DocumentRtf.h"
#include "texts/LecteurSections.h"

#include "tests/support/TempHome.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

const std::string Dossier = NUM_PROGRAM_DIR;

std::string deuxChiffres(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// A section as the course window shows it: cut out with its header and trailer, then loaded by the
// rich-text reader.
std::unique_ptr<QTextDocument> section(num::LecteurSections& lecteur, const std::string& fichier,
                                       const std::string& cle) {
    auto document = std::make_unique<QTextDocument>();
    num::ChargeRtf(*document, lecteur.GetSection(Dossier + fichier, cle, true, true));
    return document;
}

// Every section of the course files, with its file and key.
std::vector<std::pair<std::string, std::string>> toutesLesSections() {
    std::vector<std::pair<std::string, std::string>> sections;
    for (int l = 1; l <= 17; ++l) {
        const std::string nn = deuxChiffres(l);
        sections.emplace_back("Lecons.RTF", "LECON " + nn);
        for (int f = 1; f <= 3; ++f)
            sections.emplace_back("Fiches.RTF", "FICHE " + nn + "-" + std::to_string(f));
        sections.emplace_back("Exercices.RTF", "QUESTION " + nn);
        sections.emplace_back("Exercices.RTF", "REPONSE " + nn);
    }
    return sections;
}

// The underlined runs of a document, as the reader keeps them.
std::vector<QString> soulignes(const QTextDocument& document) {
    std::vector<QString> mots;
    QString enCours;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().fontUnderline()) {
                enCours += f.text();
            } else if (!enCours.isEmpty()) {
                mots.push_back(enCours);
                enCours.clear();
            }
        }
        if (!enCours.isEmpty()) {
            mots.push_back(enCours);
            enCours.clear();
        }
    }
    return mots;
}

// The first line of a lesson is its title: the lesson menu shows it after "Leçon n°i : ".
const char* const Titres[17] = {"Les lettres et leurs nombres",
                                "Réductions et nombres maîtres",
                                "Le Nombre d'Expression",
                                "Nombres Actif et Héréditaire",
                                "Le Nombre Intime et le Nombre de Réalisation",
                                "L'inclusion et les nombres manquants",
                                "Les Plans de l'Expression",
                                "Initiales, premières voyelles et défis du nom",
                                "Le Chemin de Vie",
                                "Les cycles de vie",
                                "Réalisations et défis de la vie",
                                "Le Nombre Cosmique et la synthèse natale",
                                "L'Année Personnelle et l'arcane de l'année",
                                "Mois et jours personnels",
                                "Cycles anniversaires, maisons et cycletons",
                                "Les transits de lettres et l'étude par année",
                                "Union, association et sociétés"};

TEST(Cours, ChaqueSectionExisteEtSeChargeDansLaBoiteDeTexte) {
    num::LecteurSections lecteur;
    for (const auto& [fichier, cle] : toutesLesSections()) {
        // A real section, not a stray line, that the reader takes in whole.
        const auto document = section(lecteur, fichier, cle);
        EXPECT_GT(document->toPlainText().size(), 150) << fichier << " " << cle;
    }
    // Nothing beyond the course: the next keys find no section.
    EXPECT_EQ(lecteur.GetSection(Dossier + "Lecons.RTF", "LECON 18", false, false), "");
    EXPECT_EQ(lecteur.GetSection(Dossier + "Fiches.RTF", "FICHE 01-4", false, false), "");
}

TEST(Cours, LaPremiereLigneDeChaqueLeconEstSonTitre) {
    // The lesson menu caches the loaded text up to its first line end.
    num::LecteurSections lecteur;
    for (int l = 1; l <= 17; ++l) {
        const auto document = section(lecteur, "Lecons.RTF", "LECON " + deuxChiffres(l));
        EXPECT_EQ(document->begin().text().toStdString(), Titres[l - 1]) << "leçon " << l;
    }
}

// The resource library names the lessons with the same titles ("Leçon n°i : " + title, ids 3485..3501).
TEST(Cours, LaBibliothequeDeTextesReprendLesTitres) {
    std::ifstream in(std::string(NUM_SOURCE_DIR) + "/resources/MirResFR.txt");
    if (!in) GTEST_SKIP() << "table de textes absente";
    std::map<int, std::string> textes;
    std::string ligne;
    while (std::getline(in, ligne)) {
        const auto tab = ligne.find('\t');
        if (ligne.empty() || ligne[0] == '#' || tab == std::string::npos) continue;
        textes[std::stoi(ligne.substr(0, tab))] = ligne.substr(tab + 1);
    }
    EXPECT_EQ(textes[3483], "Cours de numérologie");
    for (int l = 1; l <= 17; ++l)
        EXPECT_EQ(textes[3484 + l], "Leçon n°" + std::to_string(l) + " : " + Titres[l - 1]);
}

TEST(Cours, LaPresentationEstUnDocumentEntier) {
    const std::string intro = cours::litFichier(Dossier + "Intro.RTF");
    ASSERT_EQ(intro.rfind("{\\rtf", 0), 0u);
    // Shown whole: no section markers that the window would show as text.
    EXPECT_EQ(intro.find("_DEBUT"), std::string::npos);
    QTextDocument document;
    num::ChargeRtf(document, intro);
    EXPECT_EQ(document.begin().text(), QStringLiteral("Cours de numérologie"));
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("dix-sept leçons")));
}

TEST(Cours, UneImageParFicheDansLeDossierFiches) {
    const fs::path dossier = fs::path(Dossier) / "Fiches";
    std::set<std::string> attendus;
    for (int n = 1; n <= 51; ++n)
        attendus.insert("FICHE " + deuxChiffres(n) + ".png");
    // The window takes the extension of the first file listed: the folder holds the pictures only.
    std::set<std::string> presents;
    for (const auto& e : fs::directory_iterator(dossier))
        presents.insert(e.path().filename().string());
    EXPECT_EQ(presents, attendus);
    for (const auto& nom : attendus) {
        const QImage image(QString::fromStdString((dossier / nom).string()));
        EXPECT_FALSE(image.isNull()) << nom;
        EXPECT_GT(image.width(), image.height()) << nom; // shown in a landscape box above the text
    }
}

// Every underlined word of the course files has its own definition: the plain-text lookup matches
// by prefix, so a term must find its own section and not a longer one.
TEST(Cours, ChaqueMotSouligneADeSaDefinition) {
    const std::string mots = cours::litFichier(Dossier + "MotsSoulignes.Txt");
    ASSERT_FALSE(mots.empty());
    // The definitions as written in the file: marker "_term" then its lines.
    std::map<std::string, std::string> definitions;
    {
        std::string cle;
        std::size_t debut = 0;
        while (debut < mots.size()) {
            std::size_t fin = mots.find("\r\n", debut);
            if (fin == std::string::npos) fin = mots.size();
            const std::string ligne = mots.substr(debut, fin - debut);
            debut = fin + 2;
            if (!ligne.empty() && ligne[0] == '_') {
                cle = num::MajusculesCp1252(ligne.substr(1));
                definitions[cle];
            } else if (!cle.empty() && !ligne.empty()) {
                auto& d = definitions[cle];
                d += (d.empty() ? "" : "\n") + ligne;
            }
        }
    }
    num::LecteurSections lecteur;
    std::vector<std::unique_ptr<QTextDocument>> documents;
    for (const auto& [fichier, cle] : toutesLesSections())
        documents.push_back(section(lecteur, fichier, cle));
    documents.push_back(std::make_unique<QTextDocument>());
    num::ChargeRtf(*documents.back(), cours::litFichier(Dossier + "Intro.RTF"));
    std::set<std::string> vus;
    for (const auto& document : documents) {
        for (const auto& souligne : soulignes(*document)) {
            const std::string mot = num::utf8VersCp1252(souligne.toStdString());
            if (!vus.insert(mot).second) continue;
            const auto attendu = definitions.find(num::MajusculesCp1252(mot));
            ASSERT_NE(attendu, definitions.end())
                << "pas de définition pour « " << souligne.toStdString() << " »";
            std::string lu = lecteur.GetSection(Dossier + "MotsSoulignes.Txt", mot, false, false);
            lu.erase(std::remove(lu.begin(), lu.end(), '\r'), lu.end());
            while (!lu.empty() && lu.back() == '\n')
                lu.pop_back();
            EXPECT_EQ(lu, attendu->second) << souligne.toStdString();
        }
    }
    EXPECT_GT(vus.size(), 40u);
}

// A word processor opens every course file (skipped where none is installed).
TEST(Cours, LesFichiersSOuvrentDansUnTraitementDeTexte) {
    if (std::system("command -v soffice > /dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice absent";
    const fs::path dossier = numtest::makeTempDir("cours");
    // The window shows sections written to a scratch file: check one of those too.
    {
        const std::string lecon = num::GetSection(Dossier + "Lecons.RTF", "LECON 09", true, true);
        std::FILE* f = std::fopen((dossier / "Temp.RTF").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(lecon.data(), 1, lecon.size(), f);
        std::fclose(f);
    }
    std::string commande = "cd '" + dossier.string() + "' && HOME='" + dossier.string() +
                           "' timeout 300 soffice --headless --norestore --convert-to 'txt:Text "
                           "(encoded):UTF8' --outdir sortie Temp.RTF";
    for (const char* f : {"Intro.RTF", "Lecons.RTF", "Fiches.RTF", "Exercices.RTF"})
        commande += " '" + Dossier + f + "'";
    commande += " > journal.txt 2>&1";
    ASSERT_EQ(std::system(commande.c_str()), 0) << cours::litFichier((dossier / "journal.txt").string());
    const std::map<std::string, std::string> attendus = {{"Intro.txt", "Cours de numérologie"},
                                                         {"Lecons.txt", "Union, association et sociétés"},
                                                         {"Fiches.txt", "La table des lettres"},
                                                         {"Exercices.txt", "Corrigés de la leçon 17"},
                                                         {"Temp.txt", "Deux manières d'additionner la date"}};
    for (const auto& [nom, texte] : attendus) {
        const std::string lu = cours::litFichier((dossier / "sortie" / nom).string());
        EXPECT_NE(lu.find(texte), std::string::npos) << nom;
    }
}

} // namespace
