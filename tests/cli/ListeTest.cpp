/*
 * Runs the built tool's "liste" command through lance and checks its text table, JSON form,
 * filter, error exits, walk through subfolders and scrubbing of control characters. Folders come
 * from numtest helpers as paths ending in a slash, and charts are written into them with
 * numtest::ecritTheme. Output is split into lines with lignes so that rows can be counted.
 * Standard output and standard error are checked separately, along with the exit code.
 */
#include "tests/cli/Outil.h"
#include "tests/support/DossierThemes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// getline drops the final newline without adding an empty element, so the count is the number of
// printed lines; empty text gives none.
std::vector<std::string> lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::istringstream in(texte);
    for (std::string s; std::getline(in, s);)
        l.push_back(s);
    return l;
}

} // namespace

TEST(Liste, TableOfChartsThenTheFilesThatAreNone) {
    const std::string d = numtest::dossierThemes();
    const Resultat r = lance({"liste", d});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    const auto l = lignes(r.sortie);
    // The heading, three charts, the line at l[4] and the "Fichiers illisibles :" heading at l[5],
    // then four unreadable files.
    ASSERT_EQ(l.size(), 1u + 3 + 2 + 4) << r.sortie;
    EXPECT_EQ(l[0].substr(0, 3), "Nom");
    // Sorted by name; every column of a row lines up under its heading.
    EXPECT_EQ(l[1].rfind("Bérard-Lemoine Hélène  personne", 0), 0u) << l[1];
    EXPECT_EQ(l[2].rfind("Durand Marc", 0), 0u);
    EXPECT_EQ(l[3].rfind("Verrerie Aubel", 0), 0u);
    EXPECT_NE(l[1].find("23/08/1974"), std::string::npos);
    EXPECT_NE(l[2].find("saisie simplifiée"), std::string::npos);
    // The Naissance heading starts after the widest genre, "saisie simplifiée", plus two blanks.
    // The -1 turns that text's byte count into characters, since its é takes two bytes in UTF-8.
    EXPECT_EQ(l[0].find("Naissance"), l[0].find("Genre") + std::string("saisie simplifiée  ").size() - 1);
    EXPECT_EQ(l[5], "Fichiers illisibles :");
    // Each unreadable file is indented by two blanks and followed by its reason, here a size one
    // byte short.
    EXPECT_NE(r.sortie.find("  " + d + "court.num : 373 octets au lieu de 374\n"), std::string::npos);
    EXPECT_NE(r.sortie.find(d + "tube.num : pas un fichier ordinaire"), std::string::npos);
    EXPECT_NE(r.sortie.find(d + "impossible.num : date de naissance : Mois incorrect"), std::string::npos);
}

TEST(Liste, JsonAndFilter) {
    const std::string d = numtest::dossierThemes();
    const std::string autre = numtest::makeTempDir("autres");
    numtest::ecritTheme(autre + "MartinP.num", numtest::theme(0, "Martin", "Paul", 7, 3, 1985));

    Resultat r = lance({"liste", d, autre, "--json"});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    json j = json::parse(r.sortie);
    // Three charts from the shared folder, one from the other folder and four unreadable files.
    // Readable entries come first, sorted by name, so Martin Paul lands at index 2 with its own
    // folder.
    ASSERT_EQ(j.size(), 8u);
    EXPECT_EQ(j[0]["nom"], "Bérard-Lemoine Hélène");
    EXPECT_EQ(j[0]["genre"], "personne");
    EXPECT_EQ(j[0]["naissance"], json({23, 8, 1974}));
    EXPECT_EQ(j[0]["cheminDeVie"], 7);
    EXPECT_EQ(j[0]["expression"], 8);
    EXPECT_EQ(j[0]["intime"], 1);
    EXPECT_EQ(j[0]["chemin"], d + "BerardH.num");
    EXPECT_EQ(j[2]["dossier"], autre);
    // An unreadable entry carries lisible false and a raison, and has no name.
    EXPECT_EQ(j[7]["lisible"], false);
    EXPECT_TRUE(j[7].contains("raison"));
    EXPECT_FALSE(j[7].contains("nom"));

    // Each space-separated term narrows the list; both kept charts are born in March 1985, still
    // in name order.
    r = lance({"liste", d, autre, "--json", "--filtre", "annee:1985 mois:3"});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    j = json::parse(r.sortie);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["nom"], "Durand Marc");
    EXPECT_EQ(j[1]["nom"], "Martin Paul");

    r = lance({"liste", d, "--filtre", "personne-inconnue"});
    ASSERT_EQ(r.code, 0);
    // A filter matching nothing still exits 0 and prints only the heading line.
    EXPECT_EQ(lignes(r.sortie).size(), 1u); // the headings alone
}

TEST(Liste, Errors) {
    const std::string d = numtest::dossierThemes();
    struct Cas {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Cas& c :
         {Cas{{"liste"}, "Dossier manquant"}, Cas{{"liste", d + "absent"}, "Dossier introuvable : "},
          Cas{{"liste", d + "BerardH.num"}, "Dossier introuvable : "},
          Cas{{"liste", d, "--filtre"}, "Valeur manquante après --filtre"},
          Cas{{"liste", d, "--tri"}, "Option inconnue : --tri"}}) {
        const Resultat r = lance(c.args);
        // Every usage error exits 2 with nothing on standard output and the message at the start
        // of standard error.
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs.rfind(c.message, 0), 0u) << r.erreurs;
    }
}

TEST(Liste, ReadsSubfoldersAndSaysAFolderWithoutCharts) {
    const std::string d = numtest::makeTempDir("annees");
    std::filesystem::create_directories(d + "2025/Client");
    numtest::ecritTheme(d + "2025/Client/MartinP.num", numtest::theme(0, "Martin", "Paul", 7, 3, 1985));
    const std::string vide = numtest::makeTempDir("vide");
    std::filesystem::create_directory(vide + "sous-dossier");

    const Resultat r = lance({"liste", d, vide, "--json"});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const json j = json::parse(r.sortie);
    ASSERT_EQ(j.size(), 1u);
    // Charts in nested subfolders are found, and dossier gives the subfolder itself.
    EXPECT_EQ(j[0]["dossier"], d + "2025/Client/");
    // A folder holding only an empty subfolder is reported on standard error while the exit code
    // stays 0.
    EXPECT_EQ(r.erreurs, "aucun thème dans " + vide + "\n");
    EXPECT_NE(lance({"liste", "--aide"}).sortie.find("sous-dossiers"), std::string::npos);
}

TEST(Liste, FilterTermNotUnderstoodIsSaidAndMatchedHiddenNamesShown) {
    const std::string d = numtest::makeTempDir("filtre");
    num::FicheTheme f = numtest::theme(0, "N'Diaye", "Awa", 1, 2, 1990);
    f.Noms[2] = "Fatou";
    numtest::ecritTheme(d + "NdiayeA.num", f);

    Resultat r = lance({"liste", d, "--filtre", "ndiaye fatou"});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // The filter also matches a hidden second given name; the table shows it in parentheses after
    // the visible names.
    EXPECT_EQ(lignes(r.sortie)[1].rfind("N'Diaye Awa (Fatou)  ", 0), 0u) << r.sortie;
    r = lance({"liste", d, "--json", "--filtre", "fatou"});
    EXPECT_EQ(json::parse(r.sortie)[0]["nomsTrouves"], json({"Fatou"}));

    for (const char* filtre : {"cv:abc", "foo:3"}) {
        r = lance({"liste", d, "--filtre", filtre});
        EXPECT_EQ(r.code, 2) << filtre;
        EXPECT_EQ(r.sortie, "");
        // A term with an unknown key or a non-numeric value exits 2 and quotes the term.
        EXPECT_EQ(r.erreurs.rfind(std::string("Terme non compris : ") + filtre, 0), 0u) << r.erreurs;
    }
}

// Names and file names reach the terminal without any control character, C1 ones (which some terminals
// obey) included, whether they come as cp1252 bytes or as UTF-8.
TEST(Liste, NoControlCharacterReachesTheTerminal) {
    const std::string d = numtest::makeTempDir("controles");
    num::FicheTheme f = numtest::theme(0, "Martin", "Paul", 7, 3, 1985);
    // The surname carries bytes that the scan below forbids on output.
    f.Noms[0] = "Mar\x81\x8D\x8F\x90\x9Dtin";
    numtest::ecritTheme(d + "MartinP.num", f);
    // Files that are no chart are listed by their path.
    std::ofstream(d + "cp\x81\x8D\x8F\x90\x9D.num") << "court";
    std::ofstream(d + "utf\xC2\x85\xC2\x9B\x1B.num") << "court";

    const Resultat r = lance({"liste", d});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    // Each forbidden byte of the cp1252 name gives one '?' (five), while each forbidden UTF-8
    // character gives one '?' whatever its length (three).
    EXPECT_NE(r.sortie.find(d + "cp?????.num"), std::string::npos) << r.sortie;
    EXPECT_NE(r.sortie.find(d + "utf???.num"), std::string::npos) << r.sortie;
    for (std::size_t i = 0; i < r.sortie.size(); ++i) {
        const auto c = static_cast<unsigned char>(r.sortie[i]);
        // Every byte must be printable, a newline or a UTF-8 byte; DEL is excluded too, and a 0xC2
        // byte must not start a UTF-8 C1 code (0x80 to 0x9F).
        EXPECT_TRUE(c >= 0x20 || c == '\n') << i;
        EXPECT_NE(c, 0x7F);
        if (c == 0xC2 && i + 1 < r.sortie.size()) {
            const auto suivant = static_cast<unsigned char>(r.sortie[i + 1]);
            EXPECT_FALSE(suivant >= 0x80 && suivant <= 0x9F) << i;
        }
    }
}
