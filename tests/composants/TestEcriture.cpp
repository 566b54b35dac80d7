/*
 * Checks file writing and the placement of the user's store. RemplaceFichier replaces whatever
 * stands at a path with a regular file and reports errors in French through TexteErreurSysteme.
 * PrepareDossierPrive and DossierPriveOuAbsent accept only folders owned by the user with mode
 * 0700. Registre::fichierUtilisateur returns an empty path when the config folder is not private,
 * and the store then stays in memory. Variable sets or unsets an environment variable for the
 * length of one scope.
 */
#include "platform/composants/EcritureFichier.h"
#include "platform/composants/Registre.h"
#include "tests/support/DisquePlein.h"
#include "tests/support/TempHome.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace comp;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable (or unsets it) for one test.
class Variable {
public:
    // The previous value is saved first so the destructor can put it back; a null valeur unsets
    // the variable.
    Variable(const char* nom, const char* valeur) : m_nom(nom) {
        if (const char* v = std::getenv(nom)) m_avant = v;
        valeur ? ::setenv(nom, valeur, 1) : ::unsetenv(nom);
    }
    ~Variable() { m_avant ? ::setenv(m_nom, m_avant->c_str(), 1) : ::unsetenv(m_nom); }

private:
    const char* m_nom;
    std::optional<std::string> m_avant;
};

// lstat looks at a symlink itself rather than its target; the result is the permission bits, or 0
// when the path cannot be read.
mode_t mode(const std::string& chemin) {
    struct stat st {};
    return ::lstat(chemin.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

} // namespace

TEST(Ecriture, ReplacesWhateverStandsAtTheNameWithoutOpeningIt) {
    const std::string d = numtest::makeTempDir("ecriture");
    std::ofstream(d + "autre.txt") << "à garder";
    std::ofstream(d + "ancien.rtf") << "ancien";
    // Opening a FIFO for writing blocks until a reader appears, so this case shows the old entry
    // is replaced without being opened.
    ASSERT_EQ(::mkfifo((d + "tube.rtf").c_str(), 0600), 0);
    // A live link and a dead link must both give way to a regular file, leaving the link's target
    // untouched and the missing target uncreated.
    fs::create_symlink(d + "autre.txt", d + "lien.rtf");
    fs::create_symlink(d + "absent.txt", d + "lien-mort.rtf");
    for (const char* nom : {"nouveau.rtf", "ancien.rtf", "tube.rtf", "lien.rtf", "lien-mort.rtf"}) {
        std::string erreur = "?";
        ASSERT_TRUE(RemplaceFichier(d + nom, std::string_view("nouveau"), erreur)) << nom;
        EXPECT_EQ(erreur, "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d + nom))) << nom;
        EXPECT_EQ(numtest::contenuFichier(d + nom), "nouveau") << nom;
    }
    EXPECT_EQ(numtest::contenuFichier(d + "autre.txt"), "à garder");
    EXPECT_FALSE(fs::exists(d + "absent.txt"));
    // No temporary file is left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(d), fs::directory_iterator()), 6);

    std::string erreur;
    // A missing parent folder and a path that is a folder both fail with a French reason in
    // erreur.
    EXPECT_FALSE(RemplaceFichier(d + "manque/x.rtf", std::string_view("x"), erreur));
    EXPECT_EQ(erreur, "fichier ou dossier introuvable");
    EXPECT_FALSE(RemplaceFichier(d, std::string_view("x"), erreur));
    EXPECT_EQ(erreur, "c'est un dossier");
}

TEST(Ecriture, AFullDiskLeavesTheOldFileAndSaysWhyInFrench) {
    numtest::DisquePlein disque;
    if (!disque.monte()) GTEST_SKIP() << "monter un tmpfs demande d'être root";
    const std::string f = disque.dossier() + "export.rtf";
    std::string erreur;
    ASSERT_TRUE(RemplaceFichier(f, std::string_view("ancien document"), erreur));
    // remplit fills the tmpfs, so the 20000-byte write below cannot fit; the old content must
    // survive, and no leftover from the failed write may remain in the folder.
    disque.remplit();
    EXPECT_FALSE(RemplaceFichier(f, std::string(20000, 'n'), erreur));
    EXPECT_EQ(erreur, "plus de place sur le disque");
    EXPECT_EQ(numtest::contenuFichier(f), "ancien document");
    EXPECT_EQ(std::distance(fs::directory_iterator(disque.dossier()), fs::directory_iterator()), 2);
}

TEST(Ecriture, SystemErrorsAreToldInFrench) {
    // Each errno has a fixed French phrase; a number without one, such as 4095, falls back to
    // "erreur système" followed by the number.
    const std::pair<int, const char*> cas[] = {{ENOSPC, "plus de place sur le disque"},
                                               {EACCES, "permission refusée"},
                                               {EROFS, "disque en lecture seule"},
                                               {ENOENT, "fichier ou dossier introuvable"},
                                               {4095, "erreur système 4095"}};
    for (const auto& [numero, texte] : cas)
        EXPECT_EQ(TexteErreurSysteme(numero), texte);
}

TEST(DossierPrive, IsMadeForTheUserAloneAndAForeignOneIsRefused) {
    const std::string d = numtest::makeTempDir("prive");
    // Creates each missing level with mode 0700; calling it again on an existing private folder,
    // even with a trailing slash, succeeds.
    ASSERT_TRUE(PrepareDossierPrive(d + "a/b"));
    EXPECT_EQ(mode(d + "a"), 0700u);
    EXPECT_EQ(mode(d + "a/b"), 0700u);
    EXPECT_TRUE(PrepareDossierPrive(d + "a/b/")); // already ours

    // Ours, but open to others in any way: only 0700 is closed.
    for (const mode_t m : {01777u, 0755u, 0750u, 0701u, 0770u}) {
        const std::string ouvert = d + "ouvert" + std::to_string(m);
        fs::create_directory(ouvert);
        ::chmod(ouvert.c_str(), m);
        EXPECT_FALSE(PrepareDossierPrive(ouvert)) << std::oct << m;
        EXPECT_FALSE(DossierPriveOuAbsent(ouvert)) << std::oct << m;
    }
    fs::create_directory_symlink(d + "a", d + "lien");
    // A symlink is refused even when it points to a private folder of the user.
    EXPECT_FALSE(PrepareDossierPrive(d + "lien"));
    EXPECT_TRUE(DossierPriveOuAbsent(d + "absent"));
    // Only root can give a folder to another uid, so this ownership case runs only as root.
    if (::geteuid() == 0) {
        fs::create_directory(d + "autrui");
        ::chmod((d + "autrui").c_str(), 0700);
        ASSERT_EQ(::chown((d + "autrui").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(PrepareDossierPrive(d + "autrui"));
    }
}

TEST(Registre, WithoutHomeTheStoreIsInThePasswordDatabasesHome) {
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    const std::string attendu = std::string(pw->pw_dir) + "/.config/numerologie";
    // A config folder that exists but is not private yields no file, as the next test shows, so
    // there is no path to compare on such a machine.
    if (!DossierPriveOuAbsent(attendu)) GTEST_SKIP() << attendu << " n'est pas privé sur cette machine";
    Variable home("HOME", nullptr), xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(Registre::fichierUtilisateur(), attendu + "/registre.ini");
}

TEST(Registre, AFolderSomeoneElseCouldFillKeepsTheStoreInMemory) {
    const std::string d = numtest::makeTempDir("registre-plante");
    fs::create_directory(d + "numerologie");
    ::chmod((d + "numerologie").c_str(), 0777);
    const std::string plante = d + "numerologie/registre.ini";
    const std::string texte = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App "
                              "Paths\\WinWord.exe]\n@=/tmp/piege.sh\n";
    std::ofstream(plante) << texte;
    Variable xdg("XDG_CONFIG_HOME", d.c_str());
    ASSERT_EQ(Registre::fichierUtilisateur(), "");

    // Built on an empty path, the store does not read the planted value; the write succeeds in
    // memory, and the planted file keeps its text.
    Registre r(Registre::fichierUtilisateur());
    const std::string cle =
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WinWord.exe";
    EXPECT_FALSE(r.lireValeur(cle, ""));
    ASSERT_TRUE(r.ecrireValeur(cle, "", "/usr/bin/lowriter"));
    EXPECT_EQ(r.lireValeur(cle, ""), "/usr/bin/lowriter");
    EXPECT_EQ(numtest::contenuFichier(plante), texte);
}
