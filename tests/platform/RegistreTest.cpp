/*
 * Tests the registry that keeps keys and values in an INI-like text file, with one section per key
 * path prefixed by its root's name. Values written through one Registre must be read back by a
 * fresh one on the same file, so the tests go through the file rather than memory. Handles from
 * creeCle or ouvreCle stay valid until fermeCle, and each call returns a status such as RegOk,
 * RegAbsent, RegCleInvalide or RegNomInvalide.
 */
#include "platform/Registre.h"
#include "tests/support/TempHome.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using plat::Registre;

namespace {

// Reads the raw file so a test can check the exact text the store wrote.
std::string contenu(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(Registre, ValuesSurviveInAnotherStoreOnTheSameFileWhateverTheirCharacters) {
    // The sub-folder does not exist yet, so the store has to create it when it writes.
    const std::string fichier = numtest::makeTempDir("reg") + "sous/registre.ini";
    {
        Registre r(fichier);
        Registre::Cle cle = 0;
        ASSERT_EQ(r.creeCle(Registre::RacineMachine, "SOFTWARE\\Classes\\.num", cle), Registre::RegOk);
        // An empty value name is the key's default value, which the file writes as @, as the
        // documented-format test shows.
        EXPECT_EQ(r.ecritValeur(cle, "", "NumeroLAR"), Registre::RegOk);
        // The name and value hold an at sign, equal signs, a trailing backslash, a CRLF line break
        // and brackets, and all of them must survive the escaping the file format needs.
        EXPECT_EQ(r.ecritValeur(cle, "@drôle=nom\\", "a\\b\r\nc=d [x]"), Registre::RegOk);
        EXPECT_EQ(r.ecritValeur(cle, "Vide", ""), Registre::RegOk);
        // Names that begin like a section header, a semicolon comment or a hash comment must not
        // be taken for one when the file is read back.
        for (const char* nom : {"[pas une clé]", ";pas un commentaire", "#non plus"}) {
            EXPECT_EQ(r.ecritValeur(cle, nom, nom), Registre::RegOk);
        }
        EXPECT_EQ(r.fermeCle(cle), Registre::RegOk);
    }
    Registre r(fichier);
    int32_t etat = -1;
    // Key paths are matched whatever their case, so this lowercase and uppercase mix finds the key
    // created above.
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, "software\\CLASSES\\.NUM", "", etat), "NumeroLAR");
    EXPECT_EQ(etat, Registre::RegOk);
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, "SOFTWARE\\Classes\\.num", "@drôle=nom\\", etat),
              "a\\b\r\nc=d [x]");
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, "SOFTWARE\\Classes\\.num", "Vide", etat), "");
    for (const char* nom : {"[pas une clé]", ";pas un commentaire", "#non plus"}) {
        EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, "SOFTWARE\\Classes\\.num", nom, etat), nom);
    }
    EXPECT_EQ(etat, Registre::RegOk);
    // The classes root is a view of the machine's classes.
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineClasses, ".num", "", etat), "NumeroLAR");
    // Keys above a created key exist.
    Registre::Cle cle = 0;
    EXPECT_EQ(r.ouvreCle(Registre::RacineMachine, "SOFTWARE", cle), Registre::RegOk);
}

TEST(Registre, MissingKeysValuesAndHandlesFailWithoutTouchingTheAnswer) {
    Registre r(numtest::makeTempDir("reg") + "registre.ini");
    int32_t etat = 0;
    // A missing key returns an empty string and sets etat to RegAbsent.
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, "SOFTWARE\\Absente", "", etat), "");
    EXPECT_EQ(etat, Registre::RegAbsent);

    Registre::Cle cle = 0;
    ASSERT_EQ(r.creeCle(Registre::RacineUtilisateur, "Cle", cle), Registre::RegOk);
    std::string valeur = "intact";
    // On a missing value litValeur leaves its output string untouched, so callers can preset a
    // default.
    EXPECT_EQ(r.litValeur(cle, "Absente", valeur), Registre::RegAbsent);
    EXPECT_EQ(valeur, "intact");
    // A key made by one root is not seen from the other.
    Registre::Cle autre = 0;
    EXPECT_EQ(r.ouvreCle(Registre::RacineMachine, "Cle", autre), Registre::RegAbsent);

    EXPECT_EQ(r.fermeCle(cle), Registre::RegOk);
    // Once fermeCle has run the handle is unknown, so reading through it, writing through a handle
    // never issued, and closing it a second time all give RegCleInvalide.
    EXPECT_EQ(r.litValeur(cle, "", valeur), Registre::RegCleInvalide);
    EXPECT_EQ(r.ecritValeur(12345, "", "x"), Registre::RegCleInvalide);
    EXPECT_EQ(r.fermeCle(cle), Registre::RegCleInvalide);
    // Empty path parts, a bracket and a line break would break the file's section headers, so
    // creeCle refuses these names.
    for (const char* mauvais : {"a\\\\b", "a[b", "ligne\nfin"}) {
        EXPECT_EQ(r.creeCle(Registre::RacineMachine, mauvais, cle), Registre::RegNomInvalide) << mauvais;
    }
}

TEST(Registre, ReadsTheDocumentedFormatAndSkipsGarbage) {
    const std::string fichier = numtest::makeTempDir("reg") + "registre.ini";
    {
        std::ofstream out(fichier, std::ios::binary);
        // The file mixes CRLF and LF endings and holds a value before any section, a comment, a
        // line without an equal sign, a section with an unknown root, a lowercase root name, an
        // unclosed header and bytes that are not text.
        out << "valeur=avant toute clé\n"
               "; commentaire\n"
               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\MirResFR.MirRes1\\CLSID]\r\n"
               "@={1234}\r\n"
               "\\@at=arobase\n"
               "ligne sans egal\n"
               "chemin=C:\\\\x\\ny\n"
               "[pas une racine]\n"
               "perdu=1\n"
               "[hkey_classes_root\\.num]\n"
               "@=NumeroLAR\n"
               "[HKEY_CURRENT_USER\n"
               "\xff\xfe\x00garbage\n";
    }
    Registre r(fichier);
    int32_t etat = 0;
    const std::string k = "SOFTWARE\\Classes\\MirResFR.MirRes1\\CLSID";
    // @ alone is the default value, a backslash before @ keeps a real name that starts with an at
    // sign, a doubled backslash reads as one backslash and \n reads as a line break.
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, k, "", etat), "{1234}");
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, k, "@at", etat), "arobase");
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, k, "chemin", etat), "C:\\x\ny");
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, "SOFTWARE\\Classes\\.num", "", etat), "NumeroLAR");
    // A line without an equal sign yields no value at all, and etat reports RegAbsent.
    EXPECT_EQ(r.LitValeurRegistre(Registre::RacineMachine, k, "ligne sans egal", etat), "");
    EXPECT_EQ(etat, Registre::RegAbsent);

    // A write keeps every good value and leaves a well-formed file.
    Registre::Cle cle = 0;
    ASSERT_EQ(r.creeCle(Registre::RacineMachine, k, cle), Registre::RegOk);
    ASSERT_EQ(r.ecritValeur(cle, "Nouveau", "oui"), Registre::RegOk);
    const std::string texte = contenu(fichier);
    EXPECT_NE(texte.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\MirResFR.MirRes1\\CLSID]\n@={1234}\n"),
              std::string::npos)
        << texte;
    EXPECT_NE(texte.find("chemin=C:\\\\x\\ny\n"), std::string::npos) << texte;
    // Values under a section with an unknown root are dropped when the file is rewritten.
    EXPECT_EQ(texte.find("perdu"), std::string::npos) << texte;
    // A new Registre reads the rewritten file, checking that the escaped @at name survives a
    // write.
    EXPECT_EQ(Registre(fichier).LitValeurRegistre(Registre::RacineMachine, k, "@at", etat), "arobase");
}
