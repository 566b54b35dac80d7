/*
 * Checks the backup and restore of chart files through CopieFichiersNum, and the folder and
 * program lookups around it. Each test builds a `Copie`: a temporary home with its charts folder,
 * a library folder outside the home, a settings folder, a media root and a backup drive folder. It
 * queues answers on the `DoubleDialogues` double, which hands them out one per question in order.
 * The tests then check the questions asked, the files copied, the listing file and the final
 * report. Further tests cover the path checks of CheminRestaure, the choice of default medium in
 * DossierDisquetteAutomatique, and how DossiersSysteme and ChercheProgramme fill in folders and
 * word processors.
 */
#include "files/Sauvegarde.h"
#include "DoubleDialogues.h"
#include "files/Chemins.h"
#include "files/DossiersSysteme.h"
#include "files/EtatAppli.h"
#include "tests/support/TempHome.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using numtest::DoubleDialogues;

namespace {

// Writes in binary mode and truncates any existing file; the temporary stream closes at the end of
// the statement, so the file is complete before the next line runs.
void ecrit(const std::string& chemin, const std::string& texte) {
    std::ofstream(chemin, std::ios::binary) << texte;
}

// Reads the whole file as bytes; a missing file gives an empty string, so a failed copy makes the
// comparison fail rather than throw.
std::string lit(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// A home with its charts folder, a library folder outside it, the program's settings, and a backup drive.
struct Copie {
    num::EtatAppli etat;
    DoubleDialogues d;
    num::SourcesSauvegarde sources;
    std::string disquette, themes, ailleurs;
    // The concatenations below rely on makeTempDir returning folders that end with a separator,
    // since file names are appended directly.
    Copie(int32_t operation) {
        sources.home = numtest::makeTempDir("home");
        themes = sources.home + "Documents/Numérologie/";
        fs::create_directories(themes);
        ailleurs = numtest::makeTempDir("bibliotheque");
        etat.DossierAppli = sources.home + ".local/share/numerologie/";
        fs::create_directories(etat.DossierAppli);
        // The charts folder is listed twice on purpose; the first test's count of 4 shows that a
        // repeated folder is copied only once.
        sources.dossiersThemes = {themes, ailleurs, themes};
        sources.dossiersReglages = {etat.DossierAppli};
        sources.media = numtest::makeTempDir("media");
        sources.utilisateur = "lea";
        disquette = numtest::makeTempDir("disquette");
        etat.DossierDisquette = disquette;
        etat.OperationCopie = operation;
    }
    // The second title is the prefix of every retry dialog title, as in "Fichiers .NUM :
    // Documents/Numérologie/a.num".
    bool lance() {
        return num::CopieFichiersNum(etat, d, "Sauvegarde des Données", "Fichiers .NUM", {}, sources);
    }
    // Every backup goes into this subfolder of the drive, never straight onto the drive root.
    std::string copie() const { return disquette + "Sauvegarde Numérologie/"; }
};

// Used to show that a copy keeps its source's modification time.
fs::file_time_type heure(const std::string& chemin) {
    return fs::last_write_time(chemin);
}

} // namespace

TEST(Sauvegarde, BacksUpTheChartsOfEveryFolderTheirNamesAndTheSettingsWithTheirPaths) {
    Copie c(num::OperationSauvegarde);
    ecrit(c.themes + "a.num", "A");
    ecrit(c.themes + "a.noms", "variantes");
    ecrit(c.themes + "notes.txt", "x");
    ecrit(c.ailleurs + "B.NUM", "B");
    fs::create_directory(c.ailleurs + "dossier.num");
    ecrit(c.etat.DossierAppli + "Perso1.Dat", "reglages");
    ecrit(c.etat.DossierAppli + "Temp.RTF", "x");
    // Backdating by 48 hours means the equal times checked below prove the time was copied, not
    // just set to now.
    fs::last_write_time(c.themes + "a.num", fs::file_time_type::clock::now() - std::chrono::hours(48));
    // The first answer accepts the insert-drive prompt and the second closes the final report.
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    ASSERT_EQ(c.d.questions.size(), 2u);
    // A drive is set: the drive's words.
    EXPECT_EQ(c.d.questions[0].texte, "Insérer une disquette formatée dans le lecteur de disquettes A:\\");
    EXPECT_EQ(c.d.questions[0].style, plat::BtnOkAnnuler);
    EXPECT_EQ(c.d.questions[0].titre, "Sauvegarde des Données");
    // Four files: a.num, a.noms, B.NUM and Perso1.Dat. The extension match ignores case, and
    // notes.txt, Temp.RTF and the directory dossier.num are left out.
    EXPECT_EQ(c.d.questions[1].texte, "4 fichiers copiés dans " + c.copie());
    EXPECT_EQ(lit(c.copie() + "Documents/Numérologie/a.num"), "A");
    EXPECT_EQ(lit(c.copie() + "Documents/Numérologie/a.noms"), "variantes");
    EXPECT_EQ(heure(c.copie() + "Documents/Numérologie/a.num"), heure(c.themes + "a.num"));
    // A folder outside the home keeps its full absolute path under this prefix; the concatenation
    // works because ailleurs starts with a slash.
    const std::string hors = c.copie() + "Hors du dossier personnel" + c.ailleurs;
    EXPECT_EQ(lit(hors + "B.NUM"), "B");
    EXPECT_EQ(lit(c.copie() + ".local/share/numerologie/Perso1.Dat"), "reglages");
    for (const char* non : {"Documents/Numérologie/notes.txt", ".local/share/numerologie/Temp.RTF"})
        EXPECT_FALSE(fs::exists(c.copie() + non)) << non;
    EXPECT_FALSE(fs::exists(hors + "dossier.num"));
    // The listing holds paths relative to the backup root, one per line. It follows the source
    // folder order, with settings last, and within a folder a.noms comes before a.num.
    EXPECT_EQ(lit(c.copie() + "Sauvegarde Numérologie.lst"),
              "Documents/Numérologie/a.noms\nDocuments/Numérologie/a.num\nHors du dossier personnel" +
                  c.ailleurs + "B.NUM\n.local/share/numerologie/Perso1.Dat\n");
}

// With nothing to copy the run still succeeds and reports zero files. Cancelling the first prompt
// ends the run after one question and creates no backup folder.
TEST(Sauvegarde, NoChartFileStillReportsTheCopyAndCancelDoesNothing) {
    Copie vide(num::OperationSauvegarde);
    vide.d.repond(plat::RepOk);
    vide.d.repond(plat::RepOk);
    EXPECT_TRUE(vide.lance());
    EXPECT_EQ(vide.d.messages().back(), "Aucun fichier copié dans " + vide.copie());

    Copie annule(num::OperationSauvegarde);
    ecrit(annule.themes + "a.num", "A");
    annule.d.repond(plat::RepAnnuler);
    EXPECT_FALSE(annule.lance());
    EXPECT_EQ(annule.d.questions.size(), 1u);
    EXPECT_FALSE(fs::exists(annule.copie()));
}

// With no drive set, a folder chooser is shown, and its starting folder depends on which media are
// mounted.
TEST(Sauvegarde, WithoutADriveTheUserChoosesTheFolderTheMediaProposedFirst) {
    Copie c(num::OperationSauvegarde);
    c.etat.DossierDisquette.clear();
    ecrit(c.themes + "a.num", "A");
    // No medium: the home's backup folder when it exists, else the home.
    c.d.annule();
    EXPECT_FALSE(c.lance());
    ASSERT_EQ(c.d.questions.size(), 1u);
    EXPECT_EQ(c.d.questions[0].genre, "dossier");
    EXPECT_EQ(c.d.questions[0].titre, "Dossier où enregistrer la sauvegarde");
    // No media and no backup folder under the temporary home, so the chooser starts at the home
    // itself.
    EXPECT_EQ(c.d.questions[0].texte, c.sources.home);

    // Two media: their folder is proposed; the one chosen takes the backup, with no drive wording.
    fs::create_directories(c.sources.media + "lea/CLE");
    fs::create_directories(c.sources.media + "lea/DISQUE");
    c.d.questions.clear();
    // The chooser picks CLE and the one queued OK closes the report; no drive prompt comes first,
    // hence a single message.
    c.d.choisit(c.sources.media + "lea/CLE");
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    EXPECT_EQ(c.d.questions[0].texte, c.sources.media + "lea");
    const std::string copie = c.sources.media + "lea/CLE/Sauvegarde Numérologie/";
    // One file gives the singular wording.
    EXPECT_EQ(c.d.messages(), std::vector<std::string>{"1 fichier copié dans " + copie});
    EXPECT_EQ(lit(copie + "Documents/Numérologie/a.num"), "A");

    // One medium: it stands for the drive, with the drive's words.
    fs::remove_all(c.sources.media + "lea/DISQUE");
    c.d.questions.clear();
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    EXPECT_EQ(c.d.questions[0].texte, "Insérer une disquette formatée dans le lecteur de disquettes A:\\");
}

TEST(Sauvegarde, RestorePutsBackWhatTheBackupListsAskingBeforeReplacingANewerFile) {
    Copie c(num::OperationSauvegarde);
    ecrit(c.themes + "a.num", "A");
    ecrit(c.themes + "b.num", "B");
    ecrit(c.ailleurs + "c.num", "C");
    ecrit(c.etat.DossierAppli + "Perso1.Dat", "reglages");
    // Both charts are dated an hour back so that rewriting b.num later makes it newer than its
    // backup copy.
    const auto avant = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& f : {c.themes + "a.num", c.themes + "b.num"})
        fs::last_write_time(f, avant);
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOk);
    ASSERT_TRUE(c.lance());
    // Something that is no part of the backup, in its folder: never restored.
    ecrit(c.copie() + "Documents/Numérologie/intrus.num", "I");

    // After the backup: a chart lost, one edited since, one folder gone.
    fs::remove(c.themes + "a.num");
    ecrit(c.themes + "b.num", "B modifié");
    // The whole outside folder is removed; the restore must recreate it from the listed absolute
    // path.
    fs::remove_all(c.ailleurs);
    ecrit(c.etat.DossierAppli + "Perso1.Dat", "autres");
    // The settings file is changed but made older than its backup copy, so it is replaced without
    // a question.
    fs::last_write_time(c.etat.DossierAppli + "Perso1.Dat", avant - std::chrono::hours(1));

    c.etat.OperationCopie = num::OperationRestauration;
    c.d.questions.clear();
    c.d.repond(plat::RepOk);  // drive
    c.d.repond(plat::RepNon); // b.num is newer: kept
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    ASSERT_EQ(c.d.questions.size(), 3u);
    EXPECT_EQ(c.d.questions[0].texte, "Insérer la disquette contenant les fichiers à restaurer "
                                      "dans le lecteur A:\\");
    EXPECT_EQ(c.d.questions[1].texte, "Le fichier " + c.themes +
                                          "b.num est plus récent que sa copie de sauvegarde. Le remplacer par "
                                          "la copie ?");
    // The newer-file question offers yes, no and cancel, with the second button as default.
    EXPECT_EQ(c.d.questions[1].style, plat::BtnOuiNonAnnuler | plat::IconeQuestion | plat::DefautBouton2);
    // Three restored (a.num, c.num, Perso1.Dat) and one kept (b.num).
    EXPECT_EQ(c.d.questions[2].texte,
              "3 fichiers copiés depuis " + c.copie() + " ; 1 fichier plus récent gardé");
    EXPECT_EQ(lit(c.themes + "a.num"), "A");
    EXPECT_EQ(lit(c.themes + "b.num"), "B modifié");
    EXPECT_EQ(lit(c.ailleurs + "c.num"), "C");
    EXPECT_EQ(lit(c.etat.DossierAppli + "Perso1.Dat"), "reglages");
    EXPECT_FALSE(fs::exists(c.themes + "intrus.num"));

    // Yes replaces the newer file.
    c.d.questions.clear();
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOui);
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    EXPECT_EQ(lit(c.themes + "b.num"), "B");
}

// With no backup subfolder on the drive, .num files at the drive root are restored into the first
// charts folder, and other files are ignored.
TEST(Sauvegarde, RestoreOfAnOlderBackupPutsItsChartsInTheChartsFolder) {
    Copie c(num::OperationRestauration);
    ecrit(c.disquette + "a.num", "nouveau");
    ecrit(c.disquette + "notes.txt", "x");
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    EXPECT_EQ(c.d.messages().back(), "1 fichier copié depuis " + c.disquette);
    EXPECT_EQ(lit(c.themes + "a.num"), "nouveau");
    EXPECT_FALSE(fs::exists(c.themes + "notes.txt"));
}

// CheminRestaure maps a listing entry to an absolute path. Entries under the home are joined to
// it, and the outside prefix is stripped down to the absolute path. Any entry that climbs out with
// "..", is absolute, ends at the bare prefix or is empty gives an empty string.
TEST(Sauvegarde, PathsOfTheListAreTakenBackOnlyWhereABackupWritesThem) {
    const struct {
        const char* relatif;
        const char* chemin;
    } cas[] = {
        {"Documents/a.num", "/home/lea/Documents/a.num"},
        {"Hors du dossier personnel/srv/themes/a.num", "/srv/themes/a.num"},
        {"../a.num", ""},
        {"Documents/../../a.num", ""},
        {"/etc/passwd", ""},
        {"Hors du dossier personnel/", ""},
        {"", ""},
    };
    for (const auto& k : cas)
        EXPECT_EQ(num::CheminRestaure(k.relatif, "/home/lea"), k.chemin) << k.relatif;
}

// A directory in place of the copy's destination makes the copy of a.num fail, which leads to a
// retry dialog.
TEST(Sauvegarde, FailedCopyOffersRetryOfTheSameFileThenStops) {
    Copie c(num::OperationSauvegarde);
    ecrit(c.themes + "a.num", "A");
    ecrit(c.themes + "b.num", "B");
    // A folder stands where the copy of a.num goes.
    const std::string bouche = c.copie() + "Documents/Numérologie/a.num";
    fs::create_directories(bouche);
    c.d.repond(plat::RepOk);      // drive
    c.d.repond(plat::RepOk);      // retry a.num: fails again
    // Cancel at the second failure stops the whole run, so b.num is never copied.
    c.d.repond(plat::RepAnnuler); // stop
    EXPECT_FALSE(c.lance());
    ASSERT_EQ(c.d.questions.size(), 3u);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(c.d.questions[k].titre, "Fichiers .NUM : Documents/Numérologie/a.num");
        // Both retry dialogs carry the same title and style, and each shows a non-empty error
        // text.
        EXPECT_EQ(c.d.questions[k].style, 49);
        EXPECT_FALSE(c.d.questions[k].texte.empty());
    }
    EXPECT_FALSE(fs::exists(c.copie() + "Documents/Numérologie/b.num"));

    // The way is cleared between two tries: the retried file and the rest are copied.
    c.d.questions.clear();
    c.d.repond(plat::RepOk);
    // The hook runs while a question is shown, so the blocking folder is gone before OK triggers
    // the retry.
    c.d.pendant = [&](const DoubleDialogues::Question& q) {
        if (q.titre == "Fichiers .NUM : Documents/Numérologie/a.num") fs::remove_all(bouche);
    };
    c.d.repond(plat::RepOk);
    c.d.repond(plat::RepOk);
    EXPECT_TRUE(c.lance());
    // The retried a.num and b.num make two files.
    EXPECT_EQ(c.d.messages().back(), "2 fichiers copiés dans " + c.copie());
    EXPECT_EQ(lit(c.copie() + "Documents/Numérologie/b.num"), "B");
}

// The drive folder does not exist. After the insert prompt a retry dialog names the missing
// folder, and cancelling ends with false for both backup and restore.
TEST(Sauvegarde, AnAbsentMediumIsReportedNotCalledASuccess) {
    for (int32_t operation : {num::OperationSauvegarde, num::OperationRestauration}) {
        Copie c(operation);
        c.etat.DossierDisquette = c.disquette + "absent/";
        c.d.repond(plat::RepOk);      // medium inserted
        c.d.repond(plat::RepOk);      // look again: still absent
        c.d.repond(plat::RepAnnuler); // stop
        EXPECT_FALSE(c.lance());
        ASSERT_EQ(c.d.questions.size(), 3u);
        EXPECT_EQ(c.d.questions[1].titre, "Fichiers .NUM : " + c.disquette + "absent/");
        EXPECT_EQ(c.d.questions[2].style, 49);
    }
}

// No mounted medium gives the home's backup folder, with a separator added after the home. Exactly
// one medium gives that medium. Two media fall back to the home folder.
TEST(Sauvegarde, DefaultMediumIsTheOnlyMountedOneElseAHomeFolder) {
    const std::string media = numtest::makeTempDir("media");
    const std::string home = "/home/lea";
    EXPECT_EQ(num::DossierDisquetteAutomatique(media, "lea", home), "/home/lea/Sauvegarde Numérologie/");
    fs::create_directories(media + "lea/CLE");
    EXPECT_EQ(num::DossierDisquetteAutomatique(media, "lea", home), media + "lea/CLE/");
    fs::create_directories(media + "lea/AUTRE");
    EXPECT_EQ(num::DossierDisquetteAutomatique(media, "lea", home), "/home/lea/Sauvegarde Numérologie/");
}

// DossiersSysteme fills the application state from the callbacks in SourcesSysteme. Folders gain a
// trailing slash when they lack one, as /opt/num becomes /opt/num/.
TEST(DossiersSysteme, FoldersGetTheirBarAndWordProcessorsAreFound) {
    const std::string bin = numtest::makeTempDir("bin");
    auto executable = [&](const std::string& nom) {
        // The shell header and mode 0755 make the file runnable; abiword below has no execute bit.
        ecrit(bin + nom, "#!/bin/sh\n");
        ::chmod((bin + nom).c_str(), 0755);
        return bin + nom;
    };
    const std::string writer = executable("lowriter");
    const std::string opener = executable("xdg-open");
    ecrit(bin + "abiword", "not executable");

    num::SourcesSysteme s;
    s.dossierProgramme = [] { return std::string("/opt/num"); };
    s.dossierWindows = [] { return std::string("/etc"); };
    s.dossierSysteme = [] { return std::string("/usr/bin/"); };
    s.dossierTemp = [] { return std::string("/tmp/"); };
    std::string registre;
    s.valeurRegistre = [&](const std::string& cle) {
        return cle == "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\WORDPAD.EXE" ? registre : "";
    };
    s.chercheProgramme = [&](const std::vector<std::string>& noms) {
        // The relative "rel" entry is searched along with bin, and the word processors are still
        // found in bin.
        return num::ChercheProgramme(noms, "rel:" + bin);
    };

    num::EtatAppli e;
    num::DossiersSysteme(e, s);
    EXPECT_EQ(e.DossierAppli, "/opt/num/");
    EXPECT_EQ(e.DossierWindows, "/etc/");
    EXPECT_EQ(e.DossierSysteme, "/usr/bin/");
    EXPECT_EQ(e.DossierTemp, "/tmp/");
    EXPECT_EQ(e.ProgWord, writer);
    // abiword is skipped because it cannot run, so the search falls through to xdg-open.
    EXPECT_EQ(e.ProgWordPad, opener); // abiword is there but cannot run

    // A registered path is used only if the program exists there; otherwise the search result
    // stays.
    registre = "/nonexistent/wordpad"; // a registered program that is gone is not used
    num::DossiersSysteme(e, s);
    EXPECT_EQ(e.ProgWordPad, opener);
    registre = writer;
    num::DossiersSysteme(e, s);
    EXPECT_EQ(e.ProgWordPad, writer);

    // A nonexistent folder in the list is passed over, and a later name in the list can still be
    // found.
    EXPECT_EQ(num::ChercheProgramme({"absent", "lowriter"}, "/nonexistent:" + bin), writer);
    EXPECT_EQ(num::ChercheProgramme({"absent"}, bin), "");

    // The real POSIX sources must give an existing application folder ending with a slash.
    num::DossiersSysteme(e, num::SourcesPosix());
    EXPECT_TRUE(num::DossierExiste(e.DossierAppli));
    EXPECT_EQ(e.DossierAppli.back(), '/');
}
