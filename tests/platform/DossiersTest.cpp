/*
 * Checks the platform layer's folder helpers, process launching and French file-error texts
 * against the real file system. Each test works in its own temporary folder from makeTempDir, so
 * listings and copies see only the files that test put there. The process test also polls the file
 * system, because the launched program runs on its own and lance returns before it has finished.
 */
#include "platform/Dossiers.h"
#include "platform/Processus.h"
#include "platform/TexteErreur.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <QThread>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using plat::Dossiers;

namespace {
// Writes in binary mode so the file holds exactly these bytes; the temporary stream is flushed and
// closed at the end of the statement.
void ecrit(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}
// Reads the whole file back as raw bytes; a missing file gives an empty string because the stream
// fails on open and the iterator range is empty.
std::string lit(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

TEST(Dossiers, FoldersEndWithASlash) {
    EXPECT_EQ(Dossiers::avecBarre("/a/b"), "/a/b/");
    EXPECT_EQ(Dossiers::avecBarre("/a/b/"), "/a/b/");
    // An empty path stays empty rather than becoming a lone slash, so avecBarre never turns
    // nothing into the root.
    EXPECT_EQ(Dossiers::avecBarre(""), "");
    // Each standard folder must be non-empty, end with a slash and exist, so callers can append a
    // file name to it directly.
    for (const std::string& d : {Dossiers::dossierProgramme(), Dossiers::dossierTemp(),
                                 Dossiers::dossierWindows(), Dossiers::dossierSysteme()}) {
        ASSERT_FALSE(d.empty());
        EXPECT_EQ(d.back(), '/') << d;
        EXPECT_TRUE(Dossiers::dossierExiste(d)) << d;
    }
    // The program folder is where the running program is.
    EXPECT_TRUE(Dossiers::existe(Dossiers::dossierProgramme() + "test_platform"));
}

TEST(Dossiers, ListsByWildcardWhateverTheCaseAndCopiesWithoutLosingTheOldFile) {
    const std::string d = numtest::makeTempDir("dos");
    for (const char* n : {"b.num", "A.NUM", "c.txt", "d.num.bak"})
        ecrit(d + n, n);
    std::filesystem::create_directory(d + "dossier.num");
    // The pattern matches whatever the case, so A.NUM is listed; d.num.bak does not match and the
    // folder dossier.num is left out; the expected order puts A.NUM before b.num.
    EXPECT_EQ(Dossiers::liste(d, "*.num"), (std::vector<std::string>{"A.NUM", "b.num"}));
    EXPECT_EQ(Dossiers::liste(d, "?.txt"), std::vector<std::string>{"c.txt"});
    // A folder that does not exist lists nothing instead of failing.
    EXPECT_TRUE(Dossiers::liste(d + "absent/", "*").empty());
    // existe answers only for files: a folder whose name matches still reports false.
    EXPECT_FALSE(Dossiers::existe(d + "dossier.num"));

    // With the overwrite flag false, an existing target is refused and keeps its old content, as
    // the next line checks.
    EXPECT_FALSE(Dossiers::copie(d + "b.num", d + "A.NUM", false));
    EXPECT_EQ(lit(d + "A.NUM"), "A.NUM");
    EXPECT_TRUE(Dossiers::copie(d + "b.num", d + "A.NUM", true));
    EXPECT_EQ(lit(d + "A.NUM"), "b.num");
    // A missing source fails even when overwriting is allowed, and must not leave an empty target
    // behind.
    EXPECT_FALSE(Dossiers::copie(d + "absent", d + "e.num", true));
    EXPECT_FALSE(Dossiers::existe(d + "e.num"));
    // The full listing shows that the failed copies created no extra file.
    EXPECT_EQ(Dossiers::liste(d, "*"), (std::vector<std::string>{"A.NUM", "b.num", "c.txt", "d.num.bak"}));
}

TEST(Processus, ArgumentsReachTheProgramAsTheyAreWithNoShellInBetween) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cas = {
        {"prog a b", {"prog", "a", "b"}},
        {"\"/chemin avec blanc/prog\" \"%1\"", {"/chemin avec blanc/prog", "%1"}},
        {"  ", {}},
    };
    // decoupe splits on blanks, keeps a quoted run whole without its quotes, leaves %1 as written,
    // and gives no words for a line of blanks.
    for (const auto& [ligne, mots] : cas)
        EXPECT_EQ(plat::Processus::decoupe(ligne), mots) << ligne;

    const std::string d = numtest::makeTempDir("proc");
    // Read by a shell, this name would run commands and expand to something else.
    const std::string nom = d + "x; touch pirate $(id) *";
    ASSERT_TRUE(plat::Processus::lance("/usr/bin/touch", {nom}));
    // lance returns before touch finishes, so the test polls up to 100 times at 50 ms, about five
    // seconds in all.
    for (int i = 0; i < 100 && !Dossiers::existe(nom); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(Dossiers::existe(nom));
    // A program that does not exist makes lance fail, and an empty command line gives lanceLigne
    // nothing to run.
    EXPECT_FALSE(plat::Processus::lance(d + "absent", {}));
    EXPECT_FALSE(plat::Processus::lanceLigne(""));
}

TEST(TexteErreur, FileErrorsOfQtAreToldInFrenchAndTheSystemNumberWins) {
    EXPECT_EQ(plat::TexteErreurFichier(QFileDevice::PermissionsError), "permission refusée");
    EXPECT_EQ(plat::TexteErreurFichier(QFileDevice::WriteError), "erreur d'écriture");
    // When a system error number is given it takes precedence over Qt's generic code: ENOSPC turns
    // a write error into the disk-full text.
    EXPECT_EQ(plat::TexteErreurFichier(QFileDevice::WriteError, ENOSPC), "plus de place sur le disque");
    // The parent folder does not exist, so opening for writing fails and Qt reports an open error.
    QFile absent(QString::fromStdString(numtest::makeTempDir("qt") + "absent/x"));
    EXPECT_FALSE(absent.open(QIODevice::WriteOnly));
    EXPECT_EQ(plat::TexteErreurFichier(absent.error()), "ouverture impossible");
}
