/*
 * Tests the tools program. It finds the program folder from the tool's folder, parses the language
 * code in settings entry 44 of Fichiers.Dat, reads and rewrites that file, detects a language from
 * the files in the folder, and binds that language's resource library through the component
 * registry. The expected order is setDossierAppli, then setFichiers, then choixLangue. The Langues
 * fixture loads and registers the French library and points two more ProgIDs at its CLSID. The
 * cases expect codes 1, 2 and 6 to bind, and 3, 4, 5 and 7 not to. Two tests run the built
 * executable through a shell.
 */
#include "platform/composants/Composants.h"
#include "platform/composants/Registre.h"
#include "platform/composants/Serveur.h"
#include "resources/IMirRes1.h"
#include "tests/support/TempHome.h"
#include "tools/Outils.h"
#include "tools/OutilsBas.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Streams the whole file buffer, so bytes come back unchanged; a missing file gives an empty
// string.
std::string lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void ecrire(const std::string& chemin, const std::string& contenu) {
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << contenu;
}

// n lines "ligne k" ended by CR LF, with entry 44 replaced when given.
std::string fichierDe(int n, const std::string* entree44 = nullptr) {
    // The index is 0-based, so entry 44 is the 45th line; fichierDe(2) gives "ligne 0\r\nligne
    // 1\r\n".
    std::string r;
    for (int i = 0; i < n; ++i)
        r += (i == 44 && entree44 ? *entree44 : "ligne " + std::to_string(i)) + "\r\n";
    return r;
}

// The French library registered for real; the English and Portuguese ProgIDs stand for libraries
// of those languages, which offer the same class.
class Langues : public testing::Test {
protected:
    // RTLD_NOW resolves every symbol at load time, and RTLD_LOCAL keeps them out of the global
    // symbol scope. An ASSERT failure here ends the test before its body runs.
    void SetUp() override {
        m_bibliotheque = dlopen(NUM_MIRRESFR, RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(m_bibliotheque) << dlerror();
        const auto enregistrer =
            reinterpret_cast<comp::FnEnregistrerServeur>(dlsym(m_bibliotheque, comp::SymboleEnregistrer));
        ASSERT_EQ(enregistrer(), comp::Ok);
        for (const char* progId : {"MirResUS.MirRes1", "MirResPO.MirRes1"})
            m_registre.ecrireValeur(std::string("HKEY_CLASSES_ROOT\\") + progId + "\\CLSID", "",
                                    mirres::ClsidMirRes1.texte());
        m_dossier = numtest::makeTempDir("Numero");
        m_bas.setDossierAppli(m_dossier);
    }
    void TearDown() override {
        m_bas.reglages() = {};
        if (m_bibliotheque) dlclose(m_bibliotheque);
    }

    std::string fichierReglages() const { return m_dossier + "Fichiers.Dat"; }

    // Members are built in declaration order, and each takes the one before it, so the registry,
    // components and OutilsBas must stay in this order.
    comp::Registre m_registre{comp::Registre::fichierUtilisateur()};
    comp::Composants m_composants{m_registre};
    OutilsBas m_bas{m_composants};
    std::string m_dossier;
    void* m_bibliotheque = nullptr;
};

} // namespace

// A final "Outils" with that exact case is removed, even when it is glued to another word
// ("MesOutils" gives "Mes/"). Any other final name is kept, and the result always ends in '/'.
TEST(Outils, FindsTheProgramFolder) {
    const struct {
        const char* dossier;
        const char* attendu;
    } cas[] = {
        {"/opt/Numero/Outils", "/opt/Numero/"},
        {"/opt/Numero", "/opt/Numero/"},
        {"/opt/MesOutils", "/opt/Mes/"},
        {"/opt/Numero/outils", "/opt/Numero/outils/"},
        {"/opt/Numero/OUTILS", "/opt/Numero/OUTILS/"},
        {"/Outils", "/"},
        {"/", "/"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(Outils::setDossiers(c.dossier), c.attendu) << c.dossier;
}

// Leading blanks are skipped and parsing stops at the first character that cannot continue the
// number ("1 2" gives 1, "7e" gives 7). Halves round to even ("2.5" gives 2, "3.5" gives 4,
// "-32768.5" gives -32768). A value outside int16_t, such as 32767.5 rounding to 32768 or 1e999,
// gives nullopt; text with no leading number gives 0.
TEST(Outils, ReadsTheLanguageCodeAtTheStartOfEntry44) {
    const struct {
        const char* texte;
        std::optional<std::int16_t> code;
    } cas[] = {
        {"2", 2},
        {"2.5", 2},
        {"3.5", 4},
        {" 1", 1},
        {"\t6", 6},
        {"", 0},
        {"FR", 0},
        {"abc3", 0},
        {".", 0},
        {"-", 0},
        {"1 2", 1},
        {"4xyz", 4},
        {"-0.5", 0},
        {"-1", -1},
        {"1e1", 10},
        {"2E-1", 0},
        {"5d0", 5},
        {"7e", 7},
        {"32767", 32767},
        {"32767.5", std::nullopt},
        {"-32768", -32768},
        {"-32768.5", -32768},
        {"-32769", std::nullopt},
        {"40000", std::nullopt},
        {"1e999", std::nullopt},
        {"1e-999", 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(OutilsBas::codeDeTexte(c.texte), c.code) << '"' << c.texte << '"';
}

TEST_F(Langues, AMissingSettingsFileGivesEnglishAndIsNotCreated) {
    // A missing file counts as success, and entry 44 reads as "2".
    EXPECT_TRUE(m_bas.setFichiers(false));
    for (int i = 0; i < OutilsBas::NombreEntrees; ++i)
        EXPECT_EQ(m_bas.reglages()[static_cast<std::size_t>(i)], i == 44 ? "2" : "") << i;
    m_bas.choixLangue();
    EXPECT_EQ(m_bas.langue(), 2);
    EXPECT_FALSE(fs::exists(fichierReglages()));
    EXPECT_TRUE(m_bas.objetLie()); // the English library is installed here
}

TEST_F(Langues, AShortFileIsCompletedWhenTheDetectedLanguageIsWritten) {
    // Ten lines, with the tenth holding non-UTF-8 bytes. The CATAL-FR.HLP file makes detection
    // choose 1, and writing the code pads the file to 101 entries.
    const std::string dix = fichierDe(9) + "caf\xE9 cr\xE8me\r\n"; // cp1252 bytes stay as they are
    ecrire(fichierReglages(), dix);
    ecrire(m_dossier + "CATAL-FR.HLP", "");
    ASSERT_TRUE(m_bas.setFichiers(false));
    EXPECT_EQ(m_bas.reglages()[9], "caf\xE9 cr\xE8me");
    EXPECT_EQ(m_bas.reglages()[10], "");
    m_bas.choixLangue();
    EXPECT_EQ(m_bas.langue(), 1);
    std::string attendu = dix;
    // i runs from 10 to 100, adding 91 lines for 101 entries in all, with "1" as entry 44.
    for (int i = 10; i < 101; ++i)
        attendu += i == 44 ? "1\r\n" : "\r\n";
    EXPECT_EQ(lire(fichierReglages()), attendu);
    ASSERT_TRUE(m_bas.objetLie());
    comp::Ref<mirres::IMirRes1> objet;
    EXPECT_EQ(m_bas.objetLie().interroger(mirres::IidMirRes1, objet), comp::Ok);
}

TEST_F(Langues, ALongFileIsReadToLine101AndWrittenBackShort) {
    const std::string vide;
    // Entry 44 is empty in a 150-line file; with no language file present the code is 2. Only
    // entries 0 to 100 are written back.
    ecrire(fichierReglages(), fichierDe(150, &vide));
    ASSERT_TRUE(m_bas.setFichiers(false));
    EXPECT_EQ(m_bas.reglages()[100], "ligne 100");
    m_bas.choixLangue();
    const std::string code = "2";
    EXPECT_EQ(lire(fichierReglages()), fichierDe(101, &code));
}

TEST_F(Langues, LinesEndedOtherwiseAreStillLines) {
    // LF, a lone CR and CR LF each end one line, and a last line with no line end still counts;
    // entries past the end read empty.
    ecrire(fichierReglages(), "a\nb\rc\r\n\r\nd");
    ASSERT_TRUE(m_bas.setFichiers(false));
    EXPECT_EQ(m_bas.reglages()[0], "a");
    EXPECT_EQ(m_bas.reglages()[1], "b");
    EXPECT_EQ(m_bas.reglages()[2], "c");
    EXPECT_EQ(m_bas.reglages()[3], "");
    EXPECT_EQ(m_bas.reglages()[4], "d");
    EXPECT_EQ(m_bas.reglages()[5], "");
}

TEST_F(Langues, SettlesTheLanguageAndBindsItsLibrary) {
    // ecrit says whether choixLangue must rewrite the file, and lie whether a library must be
    // bound. A numeric entry 44, even "2.5" or " 1", keeps the file as it was; empty or
    // non-numeric text ("Français") leads to detection and a rewrite. An out-of-range entry gives
    // code 0, no write and no binding.
    const struct {
        const char* entree44;
        std::vector<const char*> fichiers;
        std::int16_t code;
        bool ecrit;
        bool lie;
    } cas[] = {
        {"2", {"CATAL-FR.HLP"}, 2, false, true},
        {"", {"CATAL-IT.HLP", "README.HLP"}, 3, true, false},
        {"", {}, 2, true, true},
        {"", {"README.HLP", "AYUDAORA.HLP", "XXXX.HLP"}, 2, true, true},
        {"", {"l\u00e9ame.hlp"}, 4, true, false},
        {"", {"xxxx.hlp"}, 5, true, false},
        {"", {"PERSONNEL.GAM", "DIMO-INS.HLP"}, 1, true, true},
        {"2.5", {}, 2, false, true},
        {"3.5", {}, 4, false, false},
        {" 1", {}, 1, false, true},
        {"Français", {"DEMO-INS.HLP"}, 1, true, true},
        {"6", {}, 6, false, true},
        {"7", {"CATAL-FR.HLP"}, 7, false, false},
        {"40000", {"CATAL-FR.HLP"}, 0, false, false},
        {"-32769", {}, 0, false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entree44);
        // A fresh folder for each case keeps one case's language files out of the next, while the
        // new OutilsBas shares the fixture's components.
        const std::string dossier = numtest::makeTempDir("Numero");
        for (const char* f : c.fichiers)
            ecrire(dossier + f, "");
        const std::string entree44 = c.entree44;
        const std::string contenu = fichierDe(101, &entree44);
        ecrire(dossier + "Fichiers.Dat", contenu);
        OutilsBas bas(m_composants);
        bas.setDossierAppli(dossier);
        ASSERT_TRUE(bas.setFichiers(false));
        bas.choixLangue();
        EXPECT_EQ(bas.langue(), c.code);
        const std::string apres = lire(dossier + "Fichiers.Dat");
        if (c.ecrit) {
            const std::string code = std::to_string(c.code);
            // The rewritten file is the same 101 lines with entry 44 set to the decimal code.
            EXPECT_EQ(apres, fichierDe(101, &code));
        } else {
            EXPECT_EQ(apres, contenu);
        }
        EXPECT_EQ(static_cast<bool>(bas.objetLie()), c.lie);
    }
}

TEST_F(Langues, AFolderNamedLikeALanguageFileDoesNotCount) {
    // Folders carrying these names are ignored: detection falls back to 2, and the settings read
    // as missing.
    fs::create_directory(m_dossier + "CATAL-FR.HLP");
    fs::create_directory(m_dossier + "Fichiers.Dat");
    EXPECT_EQ(OutilsBas::detecterLangue(m_dossier), 2);
    ASSERT_TRUE(m_bas.setFichiers(false));
    EXPECT_EQ(m_bas.reglages()[44], "2"); // not a plain file: as if missing
}

TEST_F(Langues, AFailedWriteBindsNothingAndABoundObjectStaysOnAFailedBinding) {
    // The folder does not exist, so the code is still detected as 2, but the write fails and
    // nothing is bound.
    m_bas.setDossierAppli(m_dossier + "absent/");
    m_bas.choixLangue(); // entry 44 empty: detection, then the write fails
    EXPECT_EQ(m_bas.langue(), 2);
    EXPECT_FALSE(m_bas.objetLie());

    // A binding that fails for code 3 keeps the object bound for code 1. progIdDe gives the
    // unsuffixed ProgID for 0 and the "SP" one for 4.
    m_bas.setLangueCourante(1);
    ASSERT_TRUE(m_bas.setLangue());
    const comp::Inconnu* lie = m_bas.objetLie().get();
    m_bas.setLangueCourante(3);
    EXPECT_FALSE(m_bas.setLangue());
    EXPECT_EQ(m_bas.objetLie().get(), lie);
    EXPECT_EQ(OutilsBas::progIdDe(0), "MirRes.MirRes1");
    EXPECT_EQ(OutilsBas::progIdDe(4), "MirResSP.MirRes1");
}

TEST_F(Langues, TheProgramRunsSilentlyFromItsOutilsSubFolderAndEnds) {
    const std::string sousDossier = m_dossier + "Outils/";
    fs::create_directory(sousDossier);
    // The copy sits in an "Outils" subfolder, so setDossiers leads it back to m_dossier; timeout
    // ends a run that hangs, which makes the status non-zero.
    fs::copy_file(NUM_OUTILS, sousDossier + "Outils");
    ecrire(fichierReglages(), fichierDe(10));
    ecrire(m_dossier + "CATAL-FR.HLP", "");
    const std::string sortie = m_dossier + "sortie.txt";
    const std::string commande = "timeout 60 '" + sousDossier + "Outils' > '" + sortie + "' 2>&1";
    EXPECT_EQ(std::system(commande.c_str()), 0);
    EXPECT_EQ(lire(sortie), "");
    std::string attendu = fichierDe(10);
    for (int i = 10; i < 101; ++i)
        attendu += i == 44 ? "1\r\n" : "\r\n";
    EXPECT_EQ(lire(fichierReglages()), attendu);
}

// A settings file that is there but cannot be read (here a read that fails with an I/O error) keeps
// its other programs' entries: it is not replaced by one holding only the detected language.
TEST_F(Langues, AnUnreadableSettingsFileIsLeftAsItIsAndNoLanguageIsBound) {
    ecrire(m_dossier + "CATAL-FR.HLP", "");
    // Opening /proc/self/mem succeeds, but reading from offset 0 fails with an I/O error. The test
    // expects the link untouched afterwards and no library bound.
    fs::create_symlink("/proc/self/mem", fichierReglages());
    EXPECT_FALSE(m_bas.setFichiers(false));
    Outils(m_bas).chargement(m_dossier + "Outils");
    EXPECT_TRUE(fs::is_symlink(fichierReglages()));
    EXPECT_EQ(fs::read_symlink(fichierReglages()), "/proc/self/mem");
    EXPECT_FALSE(m_bas.objetLie());
}

// Nothing the program reads may hold it: a pipe in place of the settings file or of the registry store
// is passed over like a missing file, and the program ends.
TEST_F(Langues, TheProgramEndsWhenItsFilesArePipes) {
    const std::string dossier = numtest::makeTempDir("Numero");
    const std::string config = numtest::makeTempDir("config");
    fs::create_directories(config + "numerologie");
    // XDG_CONFIG_HOME below puts the registry store at this path, made a FIFO just like
    // Fichiers.Dat.
    ASSERT_EQ(::mkfifo((config + "numerologie/registre.ini").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dossier + "Fichiers.Dat").c_str(), 0600), 0);
    fs::copy_file(NUM_OUTILS, dossier + "Outils");
    const std::string commande =
        "XDG_CONFIG_HOME='" + config + "' timeout 20 '" + dossier + "Outils' > /dev/null 2>&1";
    // Status 0 means the program ended by itself, before timeout had to stop it after 20 seconds.
    EXPECT_EQ(std::system(commande.c_str()), 0);
    EXPECT_EQ(fs::status(dossier + "Fichiers.Dat").type(), fs::file_type::fifo);
}
