/*
 * Checks how sections of lesson files are read by key, through a `LecteurSections` object and
 * through the free `GetSection`, and how the scrambled ".Ryy" form made by `CrypteTexte` and
 * `CrypteFichier` reads back the same way. The fixture gives each test a fresh temporary folder
 * holding four small files. One reader lives for the whole test, so later calls see whatever state
 * earlier calls left on the same file. The last tests cover `StripRtfWords` and `CryLine`
 * directly, using seeded `std::mt19937` generators so every run scrambles identically.
 */
#include "texts/LecteurSections.h"
#include "texts/NumCry.h"

#include "tests/support/TempHome.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace {

// Binary mode keeps the CR LF pairs exactly as written, and truncation makes a rewrite replace the
// old content fully.
void ecrit(const std::string& chemin, const std::string& texte) {
    std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
    out << texte;
}

// Lesson file: a marker "_LECON 010" that lesson 1 must not match, a closing line with text before its
// marker, a doubled "__" in the text, and the scrambled part between "_DEBUT" and "_FIN".
const std::string Lecons = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n"
                           "\\pard\\plain _DEBUT\r\n"
                           "_LECON 010\\par\r\n"
                           "Dix\\par\r\n"
                           "_LECON 01\\par\r\n"
                           "Un, ligne 1 |A |B\\par\r\n"
                           "Un, ligne 2 un__double\\par\r\n"
                           "fin de un   _LECON 02\\par\r\n"
                           "Deux \xE9t\xE9\\par\r\n"
                           "_FIN\r\n"
                           "}\r\n";

// The part of `Lecons` before "_DEBUT", which is what a true header flag puts in front.
const std::string EnteteLecons = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\plain ";
// Body of lesson 01: the CR LF line ends come back as LF, and the text before the closing "_LECON
// 02" loses its trailing blanks.
const std::string Un = "Un, ligne 1 |A |B\\par\nUn, ligne 2 un__double\\par\nfin de un";
// Trailer added when the end flag is set; the same string is expected for both files tested, so it
// does not come from the file's own ending.
const std::string Fin = "\\pard\\lang1033\\f1\\par}";

// Builds n key pairs "|A|1|B|2…"; for n = 21 the letters run A to U and the values 1 to 21.
std::string pairesJusqua(int n) {
    std::string k;
    for (int i = 0; i < n; ++i)
        k += std::string("|") + char('A' + i) + "|" + std::to_string(i + 1);
    return k;
}

class Sections : public ::testing::Test {
protected:
    // Mots.Txt marks a section in lower case, SansDebut.RTF has no "_DEBUT", and Paires.Txt ends
    // on a bare "_" with no line end.
    void SetUp() override {
        dossier = numtest::makeTempDir("sections");
        ecrit(dossier + "Lecons.RTF", Lecons);
        ecrit(dossier + "Mots.Txt", "_nombres\r\nLes nombres.\r\n_AUTRE\r\nx\r\n");
        ecrit(dossier + "SansDebut.RTF", "{\\rtf1 a\r\n_LECON 01\r\nb}\r\n");
        ecrit(dossier + "Paires.Txt", "_K|U|21\r\n|A |T |U\r\n_");
    }
    std::string dossier;
    num::LecteurSections lecteur;
};

// Table of cases; each one runs through both the member and the free function, so the two must
// agree.
TEST_F(Sections, CasDuFormat) {
    struct Cas {
        const char* nom;
        std::string fichier, cle;
        bool entete, fin;
        std::string attendu;
    };
    const Cas cas[] = {
        {"section RTF", "Lecons.RTF", "LECON 01", false, false, Un},
        {"nom en minuscules", "lecons.rtf", "lecon 01", false, false, Un},
        {"entete CR LF, corps LF, fin", "Lecons.RTF", "LECON 01", true, true, EnteteLecons + Un + Fin},
        {"la cle 01 ne prend pas 010", "Lecons.RTF", "LECON 1", false, false, ""},
        {"un marqueur apres du texte ferme mais ne s'ouvre pas", "Lecons.RTF", "LECON 02", false, false, ""},
        {"prefixe en texte simple", "Mots.Txt", "NOMBRE", false, false, "Les nombres."},
        {"pas de prefixe en RTF", "Lecons.RTF", "LECON 0", false, false, ""},
        {"sans _DEBUT: tout en entete", "SansDebut.RTF", "LECON 01", true, false,
         "{\\rtf1 a\r\n_LECON 01\r\nb}"},
        {"sans entete, la recherche part du haut", "SansDebut.RTF", "LECON 01", false, false, "b}"},
        {"<CR> aux deux bouts", "Lecons.RTF", "<CR>LECON 01<CR>", false, false, "\\par" + Un + "\\par"},
        {"paires", "Lecons.RTF", "LECON 01|A|x|B|yy", false, false,
         "Un, ligne 1 x yy\\par\nUn, ligne 2 un__double\\par\nfin de un"},
        {"barre sans partenaire", "Lecons.RTF", "LECON 01|A|x|B", false, false,
         "Un, ligne 1 x |B\\par\nUn, ligne 2 un__double\\par\nfin de un"},
        {"20 paires au plus", "Paires.Txt", "K" + pairesJusqua(21), false, false, "1 20 |U"},
        {"cle vide: entete et fin", "Lecons.RTF", "", true, true, EnteteLecons + Fin},
        {"cle absente: corps vide", "Lecons.RTF", "<CR>LECON 99", false, true, "\\par" + Fin},
        {"fichier absent", "Absent.RTF", "LECON 01", true, true, ""},
        {"nom vide", "  ", "LECON 01", true, true, ""},
    };
    // With 21 pairs against Paires.Txt, only the first 20 apply: "|A" becomes "1", "|T" becomes
    // "20", and "|U" stays as it is.
    for (const Cas& c : cas) {
        EXPECT_EQ(lecteur.GetSection(dossier + c.fichier, c.cle, c.entete, c.fin), c.attendu) << c.nom;
        EXPECT_EQ(num::GetSection(dossier + c.fichier, c.cle, c.entete, c.fin), c.attendu) << c.nom;
    }
}

// A fixed seed of 7 makes the scrambled text the same on every run.
TEST_F(Sections, VarianteBrouillee) {
    std::vector<num::LigneRejetee> rejets;
    std::mt19937 alea(7);
    const std::string brouille = num::CrypteTexte(Lecons, rejets, alea);
    EXPECT_TRUE(rejets.empty());
    EXPECT_EQ(brouille.find("Un, ligne"), std::string::npos);
    EXPECT_NE(brouille.find("\r\n_LECON 01\r\n"), std::string::npos);

    // Only the scrambled file: read and unscrambled. The scrambled layout keeps the blanks before a
    // closing marker and the line end of the dropped "\par".
    std::filesystem::remove(dossier + "Lecons.RTF");
    // Only the ".Ryy" file exists now, so a request for "Lecons.RTF" must fall back to it.
    ecrit(dossier + "Lecons.Ryy", brouille);
    // Unlike the plain read, this starts with a line end and keeps the three blanks before "_LECON
    // 02".
    const std::string attendu = "\nUn, ligne 1 |A |B\\par\nUn, ligne 2 un__double\\par\nfin de un   ";
    EXPECT_EQ(lecteur.GetSection(dossier + "Lecons.RTF", "LECON 01", true, false),
              EnteteLecons + "\r\n" + attendu);
    EXPECT_EQ(lecteur.GetSection(dossier + "Lecons.Ryy", "LECON 01", false, false), attendu);

    // Both: the plain file wins.
    ecrit(dossier + "Lecons.RTF", Lecons);
    // With both files present, the read gives `Un` again, so the plain file is used.
    EXPECT_EQ(lecteur.GetSection(dossier + "Lecons.RTF", "LECON 01", false, false), Un);

    std::filesystem::remove(dossier + "Lecons.RTF");
    std::filesystem::remove(dossier + "Lecons.Ryy");
    // With neither file left, the result is empty rather than a cached earlier read.
    EXPECT_EQ(lecteur.GetSection(dossier + "Lecons.RTF", "LECON 01", false, false), "");
}

// The reader has already read the file once, and it must notice the rewrite instead of serving the
// old section.
TEST_F(Sections, IndexReconstruitQuandLeFichierChange) {
    EXPECT_EQ(lecteur.GetSection(dossier + "Mots.Txt", "AUTRE", false, false), "x");
    ecrit(dossier + "Mots.Txt", "_AUTRE\r\nnouveau texte plus long\r\n");
    EXPECT_EQ(lecteur.GetSection(dossier + "Mots.Txt", "AUTRE", false, false), "nouveau texte plus long");
}

TEST_F(Sections, UnDoubleSouligneCoupeParLaCleNeFermePasLaSection) {
    // "a__bcd": the key of a six-character line goes between the two "_".
    std::vector<num::LigneRejetee> rejets;
    // Twenty seeds place the key differently each time; the doubled "_" must never act as a
    // marker, and the output, with its leading "{}", stays the same.
    for (unsigned graine = 0; graine < 20; ++graine) {
        std::mt19937 alea(graine);
        ecrit(dossier + "Court.Ryy",
              num::CrypteTexte("_DEBUT\r\n_S\r\na__bcd\r\nsuite\r\n_FIN\r\n", rejets, alea));
        EXPECT_EQ(lecteur.GetSection(dossier + "Court.Ryy", "S", false, false), "{}a__bcd\nsuite");
    }
}

// A marker line holding an RTF control word is reported with both its raw and its cleaned form,
// and "LECON" does not appear in clear in the output.
TEST_F(Sections, MarqueurRejeteParLOutil) {
    std::vector<num::LigneRejetee> rejets;
    std::mt19937 alea(1);
    const std::string sortie =
        num::CrypteTexte("_DEBUT\r\n_LECON \\b 01\\par\r\ntexte\r\n_FIN\r\n", rejets, alea);
    ASSERT_EQ(rejets.size(), 1u);
    EXPECT_EQ(rejets[0].ligne, "_LECON \\b 01\\par");
    EXPECT_EQ(rejets[0].nettoyee, "_LECON 01");
    EXPECT_EQ(sortie.find("LECON"), std::string::npos);
}

// The source sits in the "Fichiers RTF" subfolder, while the ".Ryy" file is written at the base
// folder, where the reader asking for ".Rtf" finds it.
TEST_F(Sections, CrypteFichierEcritLaVarianteRyy) {
    std::filesystem::create_directories(dossier + "Fichiers RTF");
    std::filesystem::rename(dossier + "Lecons.RTF", dossier + "Fichiers RTF/Lecons.Rtf");
    std::vector<num::LigneRejetee> rejets;
    ASSERT_TRUE(num::CrypteFichier(dossier, "Lecons.Rtf", rejets));
    ASSERT_TRUE(std::filesystem::exists(dossier + "Lecons.Ryy"));
    // "LECON 02" gives nothing in the plain file, yet it is found in the scrambled form.
    EXPECT_EQ(lecteur.GetSection(dossier + "Lecons.Rtf", "LECON 02", false, false), "\nDeux \xE9t\xE9\\par");
    EXPECT_FALSE(num::CrypteFichier(dossier, "Absent.Rtf", rejets));
}

// A base saved again by a word processor: markers are paragraphs of their own, held in groups and
// re-flowed across lines, with the text's own "_" written plainly. Each key still gives its paragraphs,
// and the header stops before the group that holds "_DEBUT".
TEST_F(Sections, MarqueursEnParagraphesReecritsParUnTraitementDeTexte) {
    const std::string entete = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n\\pard\\plain \\s0\\ql";
    const std::string un = "\\pard\\plain \\s0{\\b\n Un} un_deux |01\n\\par ";
    const std::string deux = "\\pard\\plain \\s0{\\f0\n Deux}{\\f0  \\u233\\'e9t\\u233\\'e9}\n\\par ";
    ecrit(dossier + "Reecrit.rtf", entete + "{\\f0\n_DEBUT}\n\\par \\pard\\plain {\\f0\n_NB EXP 01}\n\\par " +
                                       un + "\\pard\\plain {\\f0\n_NB EXP 02}\\par " + deux +
                                       "\\pard{\\f0 _FIN}\\par }");
    const std::string f = dossier + "Reecrit.rtf";
    // `trouve` receives whether the key matched, which tells an empty section apart from a missing
    // one.
    bool trouve = false;
    // The pair "|01" becomes "neuf"; the RTF markup inside the section is kept, and the section
    // stops before the group holding the next marker.
    EXPECT_EQ(lecteur.GetSection(f, "NB EXP 01|01|neuf", false, false, trouve),
              "\\pard\\plain \\s0{\\b\n Un} un_deux neuf\n\\par ");
    EXPECT_TRUE(trouve);
    // The header stops before the "{\\f0\n_DEBUT}" group, and the body stops before the group
    // holding "_FIN".
    EXPECT_EQ(lecteur.GetSection(f, "nb exp 02", true, true, trouve), entete + deux + Fin);
    EXPECT_TRUE(trouve);
    // As in the other RTF cases, a key prefix does not match here.
    EXPECT_EQ(lecteur.GetSection(f, "NB EXP 0", false, false, trouve), "");
    EXPECT_FALSE(trouve);
    // The same base with markers on lines of their own reads as it always did.
    EXPECT_EQ(lecteur.GetSection(dossier + "Lecons.RTF", "LECON 01", true, false, trouve), EnteteLecons + Un);
    EXPECT_TRUE(trouve);
}

// Control words are removed in place along with one trailing blank, braces stay, and a lone
// backslash disappears.
TEST(StripRtfWords, Cas) {
    const std::pair<std::string, std::string> cas[] = {
        {"_LECON 01\\par", "_LECON 01"},
        {"\\pard\\plain _DEBUT", "_DEBUT"},
        {"{\\b gras} et \\i italique", "{gras} et italique"},
        {"sans mot", "sans mot"},
        {"\\", ""},
    };
    // Each pair is taken by value, because `StripRtfWords` changes its argument.
    for (auto [entree, attendu] : cas) {
        num::StripRtfWords(entree);
        EXPECT_EQ(entree, attendu);
    }
}

// Two thousand random lines of 0 to 60 characters, including CR, LF, quotes and accented bytes,
// must each come back unchanged.
TEST(CryLine, AllerRetour) {
    std::mt19937 alea(12345);
    const std::string alphabet = "abcXYZ019 _|{}\\\xE9\xE8\xE0\xE7\xC9\r\n'\"!?.,;:";
    std::uniform_int_distribution<std::size_t> longueur(0, 60), lettre(0, alphabet.size() - 1);
    for (int i = 0; i < 2000; ++i) {
        std::string ligne;
        for (std::size_t n = longueur(alea); n > 0; --n)
            ligne += alphabet[lettre(alea)];
        const std::string code = num::CryLine(ligne, true, alea);
        EXPECT_EQ(num::CryLine(code, false), ligne);
        // Lines of two or more characters gain exactly one character, while empty and
        // one-character lines keep their length.
        EXPECT_EQ(code.size(), ligne.size() < 2 ? ligne.size() : ligne.size() + 1) << ligne;
        // "_" and "|" pass unchanged and are never produced
        EXPECT_EQ(std::count(code.begin(), code.end(), '_'), std::count(ligne.begin(), ligne.end(), '_'));
        EXPECT_EQ(std::count(code.begin(), code.end(), '|'), std::count(ligne.begin(), ligne.end(), '|'));
    }
    EXPECT_EQ(num::CryLine("", true), "");
    EXPECT_EQ(num::CryLine("", false), "");
    // Without a generator argument, encoding still round-trips.
    EXPECT_EQ(num::CryLine(num::CryLine("a", true), false), "a");
}

// Twenty encodings of one line must give more than one distinct result, and none may show the word
// "sagesse" in clear.
TEST(CryLine, DesTextesEgauxSontBrouillesDifferemment) {
    std::mt19937 alea(3);
    const std::string ligne = "La vibration du nombre 7 est celle de la sagesse.";
    std::set<std::string> codes;
    for (int i = 0; i < 20; ++i)
        codes.insert(num::CryLine(ligne, true, alea));
    EXPECT_GT(codes.size(), 1u);
    for (const auto& c : codes)
        EXPECT_EQ(c.find("sagesse"), std::string::npos);
}

} // namespace
