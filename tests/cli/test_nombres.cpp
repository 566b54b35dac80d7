/*
 * Drives the command-line tool through lance, which hands back the exit code, stdout and stderr,
 * and checks what the tool prints. The nombres command must print a chart as JSON with fixed keys
 * and values, take --annee and --mois, list karmic debts in order and handle a company chart. Bad
 * arguments, and files that are not valid charts, must give exit code 2, an empty stdout and a
 * French message on stderr. Charts are either the sample Exemple.num or FicheTheme records written
 * to fresh temporary folders. Help, version and the section command's exit codes are checked last.
 */
#include "calc/Cp1252.h"
#include "files/CodecTheme.h"
#include "tests/cli/Outil.h"
#include "tests/support/TempHome.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

using nlohmann::json;

namespace {

// Sample chart shared by most tests here; it is also the record the refusal test mutates one field
// at a time.
const std::string Exemple = std::string(NUM_SOURCE_DIR) + "/data/dossier/Exemple.num";

} // namespace

TEST(Nombres, ExampleChartAsJson) {
    // Guards the fixture itself: 374 bytes is the length the refusal messages below name as the
    // only accepted size.
    ASSERT_EQ(std::filesystem::file_size(Exemple), 374u);
    const Resultat r = lance({"nombres", Exemple});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const json j = json::parse(r.sortie);

    // Keys in the documented order.
    const nlohmann::ordered_json ordonne = nlohmann::ordered_json::parse(r.sortie);
    std::vector<std::string> cles;
    for (auto it = ordonne.begin(); it != ordonne.end(); ++it)
        cles.push_back(it.key());
    EXPECT_EQ(cles, (std::vector<std::string>{"Genre", "Noms", "Naissance", "Reference", "Plage", "Natal",
                                              "Annee", "Mois", "Transits", "Lettres"}));
    // Names come back as UTF-8 with their accents; slot 6 of the names is empty in this chart.
    EXPECT_EQ(j["Noms"][0], "Bérard-Lemoine");
    EXPECT_EQ(j["Noms"][1], "Hélène");
    EXPECT_EQ(j["Noms"][6], "");
    // The birth date is given as day, month, year.
    EXPECT_EQ(j["Naissance"], json({23, 8, 1974}));

    const json& n = j["Natal"];
    for (const char* cle : {"Total0",
                            "Total1",
                            "Expression",
                            "Voyelles",
                            "Consonnes",
                            "Inclusion",
                            "Plans",
                            "PremVoyPrenom",
                            "LettrePremVoyPrenom",
                            "PremVoyNom",
                            "LettrePremVoyNom",
                            "DernVoyNom",
                            "LettreDernVoyNom",
                            "PremConsPrenom",
                            "DernConsNom",
                            "LettresCons",
                            "LettresInitiales",
                            "ValInitiales",
                            "DefiVoyelles",
                            "DefiConsonnes",
                            "DefiExpression",
                            "CheminDeVie",
                            "NombreCosmique",
                            "Cycles",
                            "AgesDesCycles",
                            "Realisations",
                            "Defis",
                            "EssenceTotale",
                            "DettesKarmiques"})
        EXPECT_TRUE(n.contains(cle)) << cle;
    // Together with the list above, this count means Natal holds exactly these 29 keys, so adding
    // a field to the output means updating both.
    EXPECT_EQ(n.size(), 29u);
    EXPECT_EQ(n["DettesKarmiques"], json::array());
    // The middle entry is 23/08/1974 written as digits, and the outer entries agree with their
    // digit sum: 2+3+0+8+1+9+7+4 = 34, and 3+4 = 7.
    EXPECT_EQ(n["CheminDeVie"], json({7, 23081974, 7}));
    EXPECT_EQ(n["Inclusion"].size(), 9u);
    EXPECT_EQ(n["Plans"].size(), 5u);
    EXPECT_EQ(n["Plans"][4][3], 19); // every letter of "Hélène Bérard-Lemoine"
    EXPECT_EQ(n["AgesDesCycles"], json({30, 57, 29, 38, 47}));
    // Null for this person's chart, while the company chart below gets a number here.
    EXPECT_TRUE(n["EssenceTotale"].is_null());

    const json& a = j["Annee"];
    EXPECT_EQ(a["Annee"], 2026);
    EXPECT_EQ(a["MaisonAvant"], "X");
    // Twenty-two rows of twelve text cells each; cells hold labels such as "Fév." or a value with
    // its reduction, as in "22 =4" where 2+2 = 4.
    ASSERT_EQ(a["TableMensuelle"].size(), 22u);
    for (const auto& ligne : a["TableMensuelle"])
        EXPECT_EQ(ligne.size(), 12u);
    EXPECT_EQ(a["TableMensuelle"][6][1], "Fév.");
    EXPECT_EQ(a["TableMensuelle"][11][7], "22 =4");

    EXPECT_EQ(j["Mois"]["Jours"].size(), 31u);
    // The first transit line shows the same letters as the first entry of Lettres, "H M B".
    EXPECT_EQ(j["Transits"].size(), 120u);
    EXPECT_EQ(j["Transits"][0], "H M B");
    ASSERT_EQ(j["Lettres"].size(), 99u); // 1974 .. 2072
    // The first year row runs from the birth year to the next, at age 0-1.
    EXPECT_EQ(j["Lettres"][0], json({{"Annee", "1974-75"},
                                     {"Age", "0-1"},
                                     {"Lettres", "H M B"},
                                     {"Essence", "..."},
                                     {"AP", "7"},
                                     {"AU", "3"},
                                     {"MAstr1", "..."},
                                     {"MAstr2", "I.24"}}));
}

TEST(Nombres, YearAndMonthOptions) {
    // Options are taken whether they come before or after the file.
    const Resultat r = lance({"nombres", "--annee", "2028", Exemple, "--mois", "2"});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const json j = json::parse(r.sortie);
    EXPECT_EQ(j["Annee"]["Annee"], 2028);
    EXPECT_EQ(j["Mois"]["Mois"], 2);
    // February 2028 has 29 days because 2028 is a leap year.
    EXPECT_EQ(j["Mois"]["Jours"].size(), 29u);
    // --annee and --mois replace the year and month of the reference date.
    EXPECT_EQ(j["Reference"], json({12, 2, 2028}));
}

TEST(Nombres, KarmicDebtsInTheirOrder) {
    // 21 January 1950 gives 19 for the Chemin de Vie, "Paul Martin" 14 for its vowels, and a 16th of the
    // month is a debt of its own.
    num::FicheTheme f;
    f.Noms[0] = "Martin";
    f.Noms[1] = "Paul";
    f.JourNaiss = 21;
    f.MoisNaiss = 1;
    f.AnneeNaiss = 1950;
    f.JourRef = 1;
    f.MoisRef = 6;
    f.AnneeRef = 2026;
    const std::string dossier = numtest::makeTempDir("cli");
    ASSERT_TRUE(num::EcritFichierTheme(dossier + "paul.num", f));
    // The second chart reuses f, so only the names and the birth day differ from the first chart.
    f.Noms[0] = "Leroy";
    f.Noms[1] = "Eve";
    f.JourNaiss = 16;
    ASSERT_TRUE(num::EcritFichierTheme(dossier + "eve.num", f));
    // Each expected list is compared as a whole JSON array, so both the debts and their order must
    // match.
    const struct {
        const char* fichier;
        const char* dettes;
    } cas[] = {
        {"paul.num", R"([{"nombre": 19, "source": "Chemin de Vie"}, {"nombre": 14, "source": "Intime"}])"},
        {"eve.num",
         R"([{"nombre": 16, "source": "Réalisation"}, {"nombre": 16, "source": "jour de naissance"}])"}};
    for (const auto& c : cas) {
        const Resultat r = lance({"nombres", dossier + c.fichier});
        ASSERT_EQ(r.code, 0) << r.erreurs;
        EXPECT_EQ(json::parse(r.sortie)["Natal"]["DettesKarmiques"], json::parse(c.dettes)) << c.fichier;
    }
}

TEST(Nombres, CompanyAndZeroRanges) {
    num::FicheTheme f;
    f.Genre = num::GenreSociete;
    // The record's name fields take CP1252 text, so the UTF-8 literal is converted before it is
    // stored; for this plain ASCII name the bytes do not change.
    f.Noms[0] = num::utf8VersCp1252("Verrerie Aubel");
    f.JourNaiss = 14;
    f.MoisNaiss = 3;
    f.AnneeNaiss = 1921;
    f.JourRef = 1;
    f.MoisRef = 6;
    f.AnneeRef = 2026;
    const std::string chemin = numtest::makeTempDir("cli") + "societe.num";
    ASSERT_TRUE(num::EcritFichierTheme(chemin, f));
    const Resultat r = lance({"nombres", chemin});
    ASSERT_EQ(r.code, 0) << r.erreurs;
    const json j = json::parse(r.sortie);
    // A company chart has no initials and no expression challenge, so these come out as null, and
    // its cycle ages as an empty array.
    EXPECT_TRUE(j["Natal"]["LettresInitiales"].is_null());
    EXPECT_TRUE(j["Natal"]["ValInitiales"].is_null());
    EXPECT_TRUE(j["Natal"]["DefiExpression"].is_null());
    EXPECT_EQ(j["Natal"]["AgesDesCycles"], json::array());
    EXPECT_TRUE(j["Natal"]["EssenceTotale"].is_number());
    // The ranges the entry window would have set: 1921 .. 2019 for the letter cycles.
    EXPECT_EQ(j["Plage"], json({1921, 2019, 2024, 2029}));
    ASSERT_EQ(j["Lettres"].size(), 99u);
    // Entry 3, the year 1924, is kept with empty strings rather than dropped, so the array still
    // has one entry for each of the 99 years.
    EXPECT_EQ(j["Lettres"][3]["Lettres"], "");
    EXPECT_EQ(j["Lettres"][3]["Essence"], "");
}

TEST(Nombres, ErrorsGoToStderrWithCode2) {
    struct Cas {
        std::vector<std::string> args;
        const char* message;
    };
    const std::string dossier = numtest::makeTempDir("cli");
    // Cases: a missing file, a folder, no file, month 13, a year that is not a number, an option
    // with no value, an option nombres does not know, an unknown command, and no arguments at all.
    for (const Cas& c :
         {Cas{{"nombres", dossier + "absent.num"}, "Fichier introuvable"},
          Cas{{"nombres", dossier}, "(c'est un dossier)"}, Cas{{"nombres"}, "Fichier manquant"},
          Cas{{"nombres", Exemple, "--mois", "13"}, "Mois incorrect"},
          Cas{{"nombres", Exemple, "--annee", "deux"}, "Année incorrecte"},
          Cas{{"nombres", Exemple, "--annee"}, "Valeur manquante"},
          Cas{{"nombres", Exemple, "--jour", "3"}, "Option inconnue"}, Cas{{"inconnue"}, "Commande inconnue"},
          Cas{{}, "Usage"}}) {
        // Tags any failure with the message the case expects, since several cases share the same
        // code 2.
        SCOPED_TRACE(c.message);
        const Resultat r = lance(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_NE(r.erreurs.find(c.message), std::string::npos) << r.erreurs;
    }
}

// A file the entry window could not have written is refused whole: no JSON, no page, exit 2.
TEST(Outil, RefusesFilesThatAreNotCharts) {
    const std::string dossier = numtest::makeTempDir("cli");
    // Noise of exactly 374 bytes passes the size check, so its refusal has to come from the
    // content, and its expected reason is the gender.
    std::string bruit(374, '\0');
    for (std::size_t i = 0; i < bruit.size(); ++i)
        bruit[i] = static_cast<char>((i * 7919 + 13) % 256);
    num::FicheTheme bon;
    num::LitFichierTheme(Exemple, bon);
    // Copies the sample record, applies one change and encodes it. Each case below then differs
    // from a valid chart by a single field.
    auto avec = [&bon](auto change) {
        num::FicheTheme f = bon;
        change(f);
        return num::EncodeTheme(f);
    };
    struct Cas {
        std::string octets;
        const char* raison;
    };
    // The first three cases are refused on length alone (0, 6 and 748 bytes). The rest have the
    // right length and are refused on a field.
    const Cas cas[] = {
        {"", "0 octets au lieu de 374"},
        {std::string("\x02\x00"
                     "Ab\x00\x00",
                     6),
         "6 octets au lieu de 374"},
        {bruit + bruit, "748 octets au lieu de 374"},
        {bruit, "genre"},
        {avec([](num::FicheTheme& f) { f.Genre = 5; }), "genre 5 inconnu"},
        {avec([](num::FicheTheme& f) { f.JourNaiss = 32; }), "date de naissance : Jour incorrect"},
        {avec([](num::FicheTheme& f) { f.MoisRef = 0; }), "date de référence : Mois incorrect"},
        {avec([](num::FicheTheme& f) { f.AnneeNaiss = 3000; }), "Année incorrecte"},
        {avec([](num::FicheTheme& f) { f.Noms[0] = "B"; }), "Au moins 2 caractères pour le Nom"},
        {avec([](num::FicheTheme& f) { f.Noms.fill(""); }), "Au moins 2 caractères pour le Nom"},
    };
    int n = 0;
    for (const Cas& c : cas) {
        // Each case gets its own file name, so the message can be checked to name that exact path.
        const std::string chemin = dossier + "f" + std::to_string(n++) + ".num";
        std::ofstream(chemin, std::ios::binary) << c.octets;
        // Both nombres and page natal must refuse the same file in the same way.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"nombres", chemin},
              std::vector<std::string>{"page", "natal", chemin, "-o", dossier + "p.png"}}) {
            const Resultat r = lance(args);
            EXPECT_EQ(r.code, 2) << c.raison;
            EXPECT_EQ(r.sortie, "") << c.raison;
            // Checks everything before the first " : ", that is the path and the fixed phrase,
            // while leaving the reason free. Reasons such as the date ones contain " : "
            // themselves, and this still works because find stops at the first one.
            EXPECT_EQ(r.erreurs, chemin + " n'est pas un thème numérologique valide : " +
                                     r.erreurs.substr(r.erreurs.find(" : ") + 3))
                << r.erreurs;
            EXPECT_NE(r.erreurs.find(c.raison), std::string::npos) << r.erreurs;
        }
    }
    // No refused page call left an image behind.
    EXPECT_FALSE(std::filesystem::exists(dossier + "p.png"));
    // The same record as a whole chart is taken.
    const std::string chemin = dossier + "bon.num";
    // Encoding the unchanged record gives a file the tool accepts, so each refusal above comes
    // from the field that was changed and not from EncodeTheme.
    std::ofstream(chemin, std::ios::binary) << num::EncodeTheme(bon);
    EXPECT_EQ(lance({"nombres", chemin}).code, 0);
}

TEST(Outil, HelpListsEveryCommandAndExitCodeAndVersionItsVersion) {
    // The three spellings of help must each exit 0, write nothing on stderr, and list every
    // command synopsis and each exit code; the spaces around "0", "1" and "2" match rows of the
    // exit-code table.
    for (const char* a : {"--help", "-h", "help"}) {
        const Resultat r = lance({a});
        EXPECT_EQ(r.code, 0) << a;
        EXPECT_EQ(r.erreurs, "") << a;
        for (const char* mot :
             {"nombres FICHIER.num", "page natal|annee|lettres|paran|union|mois", "--second", "--largeur",
              "texte FICHIER.num --etudes", "--courte", "--dossier", "section FICHIER CLE", "--entete",
              "--fin", "noms --naissance JJ/MM/AAAA", "--societe", "Codes de sortie", "  0  ", "  1  ",
              "  2  "})
            EXPECT_NE(r.sortie.find(mot), std::string::npos) << a << " : " << mot;
    }
    const Resultat v = lance({"--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.erreurs, "");
    EXPECT_TRUE(v.sortie.starts_with("numerologie ") && v.sortie.ends_with("\n")) << v.sortie;
    EXPECT_NE(v.sortie.find_first_of("0123456789"), std::string::npos) << v.sortie;
}

TEST(Outil, SectionSaysWhenTheKeyIsMissing) {
    const std::string dossier = numtest::makeTempDir("cli");
    // Sections in this text start with a line of "_" followed by the key, and the lines use CRLF
    // endings; the expected output "second" carries neither the CRLF nor a trailing newline.
    std::ofstream(dossier + "base.txt", std::ios::binary) << "_UN\r\npremier\r\n_DEUX\r\nsecond\r\n";
    std::ofstream(dossier + "binaire.num", std::ios::binary) << std::string("\x00\x01\xff_\x02", 5);
    struct Cas {
        std::vector<std::string> args;
        int code;
        std::string sortie, erreur;
    };
    // Exit code 0 means the section was found, 1 means the file was read but the key is absent
    // (even in a binary file), and 2 means the file is missing.
    const Cas cas[] = {
        {{"section", dossier + "base.txt", "DEUX"}, 0, "second", ""},
        {{"section", dossier + "base.txt", "TROIS"}, 1, "", "Section introuvable : TROIS"},
        {{"section", dossier + "binaire.num", "NB EXP 01"}, 1, "", "Section introuvable : NB EXP 01"},
        {{"section", dossier + "absent.Rtf", "UN"}, 2, "", "Fichier introuvable"},
    };
    for (const Cas& c : cas) {
        const Resultat r = lance(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[2];
        EXPECT_EQ(r.sortie, c.sortie) << c.args[2];
        if (c.erreur.empty()) {
            EXPECT_EQ(r.erreurs, "");
        } else {
            // rfind with a start position of 0 only matches at the very start, so this checks that
            // stderr begins with the message.
            EXPECT_EQ(r.erreurs.rfind(c.erreur, 0), 0u) << r.erreurs;
        }
    }
}
