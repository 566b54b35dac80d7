/*
 * Runs the built program as a separate process, checking only what it does from outside. The first
 * test copies the executable into a fresh folder and starts it offscreen with its config and data
 * homes redirected to temporary folders. It then polls the registry file until the open command
 * for that folder appears, checks that no desktop entry was written, and sends a termination
 * request expecting exit code 0. A second run with --associer-bureau and no display must then
 * write the desktop entry and the default-application line. The second test is table-driven over
 * help, version and missing-display cases, checking exit code, standard output prefix and standard
 * error text.
 */
#include "tests/support/TempHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {
// Reads the whole file as bytes; a missing file yields an empty string, so the polling loop below
// just sees "not there yet".
std::string lit(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// The real program, from a program folder of its own, offscreen: it starts, registers its file type in its
// store (the desktop's files only on the user's command) and ends cleanly when asked to by the system.
TEST(BoutEnBout, TheProgramStartsAndEndsCleanly) {
    const std::string dossier = numtest::makeTempDir("programme");
    // The copy lives in its own folder, so the registered command and the desktop Exec line, both
    // built from dossier, name this folder and not the build folder.
    std::filesystem::copy_file(NUM_PROGRAM_DIR "Num2", dossier + "Num2");
    const std::string config = numtest::makeTempDir("config");
    const std::string donnees = numtest::makeTempDir("donnees");

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
    env.insert("XDG_DATA_HOME", QString::fromStdString(donnees));
    env.insert("PATH", "/nonexistent"); // no desktop cache tools
    p.setProcessEnvironment(env);
    // The child's errors go straight to the test's own stderr, so they are visible but not
    // captured for this process.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromStdString(dossier + "Num2"), {});
    ASSERT_TRUE(p.waitForStarted(10000));

    const std::string registre = config + "numerologie/registre.ini";
    const std::string commande = "@=" + dossier + "Num2 %1";
    const std::string entree = donnees + "applications/numerolar.desktop";
    const std::string exec = "Exec=\"" + dossier + "Num2\" %f";
    QElapsedTimer t;
    t.start();
    // Polls every 50 ms and stops as soon as the command is written, after 30 s, or once the
    // process has stopped running.
    while (lit(registre).find(commande) == std::string::npos && t.elapsed() < 30000 &&
           p.state() == QProcess::Running) {
        QThread::msleep(50);
    }
    EXPECT_NE(lit(registre).find(commande), std::string::npos) << lit(registre);
    EXPECT_FALSE(std::filesystem::exists(entree));
    EXPECT_FALSE(std::filesystem::exists(config + "mimeapps.list"));
    // Fatal, so terminate is only reached while the program still runs; an early exit stops the
    // test here.
    ASSERT_EQ(p.state(), QProcess::Running);

    // On Unix terminate sends SIGTERM; NormalExit with code 0 shows the program handles it and
    // ends itself, since a process killed by the signal would report a crash exit.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);

    // On the user's command, without a window.
    QProcess a;
    // With both variables gone the program has no display at all, so the association command must
    // work without a window.
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    a.setProcessEnvironment(env);
    a.start(QString::fromStdString(dossier + "Num2"), {"--associer-bureau"});
    ASSERT_TRUE(a.waitForFinished(20000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_NE(lit(entree).find(exec), std::string::npos) << lit(entree);
    EXPECT_NE(lit(config + "mimeapps.list").find("application/x-numerolar=numerolar.desktop"), std::string::npos);
}

// Help and version without a window; without a display, a French word and a clean end, not Qt's abort.
TEST(BoutEnBout, TheProgramAnswersWithoutAWindowAndSaysWhenThereIsNoDisplay) {
    // One command-line case: affichage is the DISPLAY value to set, sortie a required prefix of
    // standard output, and erreur a text that must appear in standard error; an empty erreur
    // matches any output.
    struct Cas {
        QStringList arguments;
        const char* affichage; // nullptr: none
        int code;
        const char* sortie;
        const char* erreur;
    };
    const Cas cas[] = {
        {{"--help"}, nullptr, 0, "Usage : Num2 [FICHIER.num | DOSSIER]", ""},
        {{"--version"}, nullptr, 0, "Num2 " NUM_VERSION_ATTENDUE "\n", ""},
        {{}, nullptr, 1, "", "Num2 : la fenêtre de l'application demande un affichage graphique, et aucun affichage "
                             "n'est ouvert (DISPLAY n'est pas défini).\nL'outil en ligne de commande « numerologie » "
                             "fonctionne sans affichage (numerologie --help).\n"},
        {{"/tmp/x.num"}, ":987", 1, "", "l'affichage :987 n'existe pas"},
    };
    for (const Cas& c : cas) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // All three display variables are cleared first, so the host's display never leaks into a
        // case.
        for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(v);
        if (c.affichage) env.insert("DISPLAY", c.affichage);
        // Each case gets a fresh runtime folder.
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(numtest::makeTempDir("run")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(NUM_PROGRAM_DIR "Num2"), c.arguments);
        ASSERT_TRUE(p.waitForFinished(20000)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.code) << c.arguments.join(' ').toStdString();
        const std::string sortie = p.readAllStandardOutput().toStdString();
        const std::string erreur = p.readAllStandardError().toStdString();
        // rfind starting at position 0 only matches at the very start, so this is a prefix test;
        // for an empty sortie it returns 0 and any output passes.
        EXPECT_EQ(sortie.rfind(c.sortie, 0), 0u) << sortie;
        EXPECT_NE(erreur.find(c.erreur), std::string::npos) << erreur;
    }
}
