/*
 * Checks the component-side Registre, a key store kept in an INI-style file whose sections are
 * backslash-separated key paths. Keys and names compare without regard to case, HKEY_CLASSES_ROOT
 * maps to the HKEY_LOCAL_MACHINE\SOFTWARE\Classes branch, and names and values are escaped so that
 * "=", backslashes and line breaks survive. Unreadable lines are dropped on load and vanish at the
 * next rewrite. Composants looks up a ProgId's CLSID and library path in the store and reports
 * which step failed. The file format is shared with plat::Registre, so each side reads what the
 * other writes.
 */
#include "platform/Registre.h"
#include "platform/composants/Composants.h"
#include "platform/composants/Registre.h"
#include "tests/support/TempHome.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace comp;

using numtest::contenuFichier;

TEST(Registre, LivesUnderTheUsersConfigFolder) {
    // The location follows the temporary home that the test support sets up.
    EXPECT_EQ(Registre::fichierUtilisateur(), numtest::tempHome() + "config/numerologie/registre.ini");
}

TEST(Registre, StoresValuesThatSurviveAReread) {
    // The "sous" folder does not exist yet; the store must create it on the first write.
    const std::string fichier = numtest::makeTempDir() + "sous/Registre.ini";
    {
        Registre r(fichier);
        EXPECT_FALSE(r.lireValeur("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.num", ""));
        ASSERT_TRUE(r.ecrireValeur("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.num", "", "NumeroLAR"));
        ASSERT_TRUE(
            r.ecrireValeur("HKEY_CLASSES_ROOT\\NumeroLAR\\shell\\open\\command", "", "\"/opt/Num2\" \"%1\""));
        // The name holds "=" and a backslash, and the value holds CR LF and a backslash, all of
        // which the escaping must carry through a reread.
        ASSERT_TRUE(r.ecrireValeur("HKEY_LOCAL_MACHINE\\Bizarre", "a=b\\c", "ligne1\r\nligne2 \\ fin"));
        // A value named "@" is stored apart from the default value, whose name is empty; the read
        // below for "" finds nothing.
        ASSERT_TRUE(r.ecrireValeur("HKEY_LOCAL_MACHINE\\Bizarre", "@", "arobase"));
        ASSERT_TRUE(r.ecrireValeur("HKEY_LOCAL_MACHINE\\Bizarre", "[x]", ""));
        ASSERT_TRUE(r.creerCle("HKEY_LOCAL_MACHINE\\Vide"));
    }
    Registre r(fichier);
    // Keys and names compare without regard to case, and HKEY_CLASSES_ROOT is the classes branch.
    EXPECT_EQ(r.lireValeur("hkey_classes_root\\.NUM", ""), "NumeroLAR");
    // A trailing backslash on the key is ignored.
    EXPECT_EQ(r.lireValeur("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\NumeroLAR\\shell\\open\\command\\", ""),
              "\"/opt/Num2\" \"%1\"");
    EXPECT_EQ(r.lireValeur("HKEY_LOCAL_MACHINE\\Bizarre", "A=B\\C"), "ligne1\r\nligne2 \\ fin");
    EXPECT_EQ(r.lireValeur("HKEY_LOCAL_MACHINE\\Bizarre", "@"), "arobase");
    EXPECT_FALSE(r.lireValeur("HKEY_LOCAL_MACHINE\\Bizarre", ""));
    EXPECT_EQ(r.lireValeur("HKEY_LOCAL_MACHINE\\Bizarre", "[x]"), "");
    EXPECT_TRUE(r.cleExiste("HKEY_LOCAL_MACHINE\\Vide"));
    EXPECT_TRUE(r.cleExiste("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\NumeroLAR\\shell"));
    // Keys match whole path components, so the prefix "NumeroLA" does not find "NumeroLAR".
    EXPECT_FALSE(r.cleExiste("HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\NumeroLA"));
    // A key containing a line break is refused, since it could not be written as one section line.
    EXPECT_FALSE(r.ecrireValeur("HKEY_LOCAL_MACHINE\\Deux\nlignes", "", "x"));
}

TEST(Registre, RemovesAKeyWithItsSubKeysOnly) {
    Registre r(numtest::makeTempDir() + "Registre.ini");
    r.ecrireValeur("HKEY_LOCAL_MACHINE\\A\\B", "", "1");
    r.ecrireValeur("HKEY_LOCAL_MACHINE\\A\\B\\C", "v", "2");
    r.ecrireValeur("HKEY_LOCAL_MACHINE\\A\\BB", "", "3");
    // Only direct children are listed; C, under B, is not listed.
    EXPECT_EQ(r.sousCles("HKEY_LOCAL_MACHINE\\A"), (std::vector<std::string>{"B", "BB"}));
    // The lowercase path still matches, and the whole subtree under B goes while BB, which shares
    // its prefix, stays.
    EXPECT_TRUE(r.supprimerCle("hkey_local_machine\\a\\b"));
    EXPECT_FALSE(r.cleExiste("HKEY_LOCAL_MACHINE\\A\\B"));
    EXPECT_FALSE(r.lireValeur("HKEY_LOCAL_MACHINE\\A\\B\\C", "v"));
    EXPECT_EQ(r.lireValeur("HKEY_LOCAL_MACHINE\\A\\BB", ""), "3");
    // Deleting a key that does not exist still reports success.
    EXPECT_TRUE(r.supprimerCle("HKEY_LOCAL_MACHINE\\Absente"));
    EXPECT_TRUE(r.supprimerValeur("HKEY_LOCAL_MACHINE\\A\\BB", ""));
    EXPECT_FALSE(r.lireValeur("HKEY_LOCAL_MACHINE\\A\\BB", ""));
}

TEST(Registre, ReadsABrokenFileAsFarAsItMakesSense) {
    const std::string fichier = numtest::makeTempDir() + "Registre.ini";
    // Only the "@=oui" line sits in a well-formed section; the value before any section, the "["
    // and "[]" lines, the binary bytes, the line without "=" and the unclosed section are all
    // dropped.
    std::ofstream(fichier, std::ios::binary) << "sans section=1\r\n[\r\n[]\r\n\x01\x02\xFF garbage\r\n"
                                             << "[HKEY_LOCAL_MACHINE\\Bon]\r\n@=oui\r\nsans egal\r\n"
                                             << "[HKEY_LOCAL_MACHINE\\Bon\r\nx=y\r\n";
    Registre r(fichier);
    EXPECT_EQ(r.lireValeur("HKEY_LOCAL_MACHINE\\Bon", ""), "oui");
    // A section line without its bracket starts no section: its values are dropped, not misfiled.
    EXPECT_FALSE(r.lireValeur("HKEY_LOCAL_MACHINE\\Bon", "x"));
    // The write rewrites the file from what was loaded, so the garbage is gone from disk
    // afterwards while "oui" survives a fresh read.
    EXPECT_TRUE(r.ecrireValeur("HKEY_LOCAL_MACHINE\\Bon", "n", "2"));
    EXPECT_EQ(contenuFichier(fichier).find("garbage"), std::string::npos);
    EXPECT_EQ(Registre(fichier).lireValeur("HKEY_LOCAL_MACHINE\\Bon", ""), "oui");
}

// Found by fuzzing: a section whose key holds a stray CR was loaded, though no call can name such a key;
// a rewrite then carried it on. It is skipped like any line that cannot be understood.
TEST(Registre, SkipsAKeyNoCallCanName) {
    const std::string fichier = numtest::makeTempDir() + "Registre.ini";
    // The first section's key holds a CR and is dropped with its value; only C is loaded.
    std::ofstream(fichier, std::ios::binary)
        << "[HKEY_LOCAL_MACHINE\\A\rB]\n@=x\n[HKEY_LOCAL_MACHINE\\C]\n@=y\n";
    Registre r(fichier);
    const std::vector<Registre::Section> sections = r.contenu();
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].cle, "HKEY_LOCAL_MACHINE\\C");
}

// creerParProgId reads the CLSID under HKEY_CLASSES_ROOT\ProgId\CLSID, then the library path under
// CLSID\{...}\InprocServer32. The expected codes show where the lookup stops: no ProgId entry or
// unreadable CLSID text gives ProgIdInconnu, a CLSID with no entry gives ClasseNonEnregistree, and
// a missing or relative library path gives BibliothequeIntrouvable.
TEST(Composants, CreationFailsCleanlyForWhatIsNotRegistered) {
    Registre r(numtest::makeTempDir() + "Registre.ini");
    const Guid clsid = Guid::litteral("{11111111-2222-3333-4444-555555555555}");
    r.ecrireValeur("HKEY_CLASSES_ROOT\\Sans.Classe\\CLSID", "", clsid.texte());
    r.ecrireValeur("HKEY_CLASSES_ROOT\\Mauvais.Clsid\\CLSID", "", "pas une identité");
    r.ecrireValeur("HKEY_CLASSES_ROOT\\Absente.Classe\\CLSID", "", "{11111111-2222-3333-4444-555555555556}");
    r.ecrireValeur("HKEY_CLASSES_ROOT\\CLSID\\" + clsid.texte() + "\\InprocServer32", "",
                   "/nulle/part/Lib.so");
    r.ecrireValeur("HKEY_CLASSES_ROOT\\Relative.Classe\\CLSID", "", "{11111111-2222-3333-4444-555555555557}");
    r.ecrireValeur("HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555557}\\InprocServer32", "",
                   "libc.so.6");
    Composants composants(r);
    const struct {
        const char* progId;
        HRes attendu;
    } cas[] = {{"MirResXX.MirRes1", ProgIdInconnu},      {"", ProgIdInconnu},
               {"Mauvais.Clsid", ProgIdInconnu},         {"Absente.Classe", ClasseNonEnregistree},
               {"Sans.Classe", BibliothequeIntrouvable}, {"Relative.Classe", BibliothequeIntrouvable},
               {"Sans.Classe\\CLSID\\..", ProgIdInconnu}};
    for (const auto& c : cas) {
        Ref<Inconnu> objet;
        EXPECT_EQ(composants.creerParProgId(c.progId, IidInconnu, objet.sortie()), c.attendu) << c.progId;
        // Whatever the failure, the out-pointer is left empty.
        EXPECT_FALSE(objet) << c.progId;
    }
}

// The platform's Qt-side store writes the same file: sorted sections, parent keys as empty sections,
// its own comment line. What it writes must read the same here.
TEST(Registre, ReadsTheFileAsThePlatformStoreWritesIt) {
    const std::string fichier = numtest::makeTempDir() + "registre.ini";
    // On disk, "@" as a whole name means the default value; a name that begins with "@" or
    // contains "=" is escaped with backslashes, and a value spells a backslash as two and a
    // newline as backslash-n.
    std::ofstream(fichier, std::ios::binary) << "# Registre de la suite de numérologie\n"
                                             << "[HKEY_LOCAL_MACHINE]\n"
                                             << "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
                                             << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes]\n"
                                             << "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\.num]\n"
                                             << "@=NumeroLAR\n"
                                             << "\\@nom\\=x=a\\\\b\\nc\n"
                                             << "[HKEY_CURRENT_USER\\Software\\Num]\n"
                                             << "Dossier=/home/u\n";
    Registre r(fichier);
    EXPECT_EQ(r.lireValeur("HKEY_CLASSES_ROOT\\.num", ""), "NumeroLAR");
    // The line's value "a\\b\nc" decodes to a, backslash, b, newline, c.
    EXPECT_EQ(r.lireValeur("HKEY_CLASSES_ROOT\\.num", "@nom=x"), "a\\b\nc");
    EXPECT_EQ(r.lireValeur("HKEY_CURRENT_USER\\Software\\Num", "Dossier"), "/home/u");
    EXPECT_TRUE(r.ecrireValeur("HKEY_CLASSES_ROOT\\.num", "@nom=x", "y"));
    // The rewrite keeps the escaped form of the name and leaves the other section exactly as it
    // was.
    EXPECT_NE(contenuFichier(fichier).find("\n\\@nom\\=x=y\n"), std::string::npos);
    EXPECT_NE(contenuFichier(fichier).find("[HKEY_CURRENT_USER\\Software\\Num]\nDossier=/home/u\n"),
              std::string::npos);
}

// One store, two doors: what the platform's store writes, the component layer reads, and back.
TEST(Registre, SharesItsFileWithThePlatformStore) {
    // Both stores default to the same file, so either can read the other's data.
    EXPECT_EQ(plat::Registre::fichierParDefaut(), Registre::fichierUtilisateur());
    const std::string fichier = numtest::makeTempDir() + "registre.ini";
    plat::Registre cote(fichier);
    // creeCle fills this handle with the opened key, and fermeCle releases it once the values are
    // written.
    plat::Registre::Cle cle = 0;
    ASSERT_EQ(cote.creeCle(plat::Registre::RacineClasses, "NumeroLAR\\shell\\open\\command", cle),
              plat::Registre::RegOk);
    ASSERT_EQ(cote.ecritValeur(cle, "", "\"/opt/Numero/Num2\" \"%1\""), plat::Registre::RegOk);
    ASSERT_EQ(cote.ecritValeur(cle, "@a=b", "x\\y\r\nz"), plat::Registre::RegOk);
    cote.fermeCle(cle);

    Registre r(fichier);
    EXPECT_EQ(r.lireValeur("HKEY_CLASSES_ROOT\\NumeroLAR\\shell\\open\\command", ""),
              "\"/opt/Numero/Num2\" \"%1\"");
    EXPECT_EQ(r.lireValeur("HKEY_CLASSES_ROOT\\NumeroLAR\\shell\\open\\command", "@a=b"), "x\\y\r\nz");
    ASSERT_TRUE(r.ecrireValeur("HKEY_CLASSES_ROOT\\MirResFR.MirRes1\\CLSID", "",
                               "{E7844454-7129-11D5-AA7E-0080C864D29B}"));
    ASSERT_TRUE(r.ecrireValeur("HKEY_LOCAL_MACHINE\\SOFTWARE\\Essai", "@nom", "a\nb"));

    // Starting from -1 shows that each read really sets etat.
    std::int32_t etat = -1;
    EXPECT_EQ(cote.LitValeurRegistre(plat::Registre::RacineClasses, "MirResFR.MirRes1\\CLSID", "", etat),
              "{E7844454-7129-11D5-AA7E-0080C864D29B}");
    EXPECT_EQ(etat, plat::Registre::RegOk);
    // The value written on the component side with a raw newline reads back unchanged on the
    // platform side.
    EXPECT_EQ(cote.LitValeurRegistre(plat::Registre::RacineMachine, "SOFTWARE\\Essai", "@nom", etat), "a\nb");
    EXPECT_EQ(
        cote.LitValeurRegistre(plat::Registre::RacineClasses, "NumeroLAR\\shell\\open\\command", "", etat),
        "\"/opt/Numero/Num2\" \"%1\"");
}
