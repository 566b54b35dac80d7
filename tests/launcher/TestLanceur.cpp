/*
 * Tests the Lanceur that finds the Num2 program and starts it, the Novalux window, and the built
 * Noctilane executable run end to end. Num2 is a shell script that records its arguments and then
 * waits for a "go" file. This lets a test read what was passed and check whether the launcher
 * returned before the program ended. Dialogs go through DialoguesScriptes, so an unanswered
 * question shows up as a failure.
 */
#include "launcher/Lanceur.h"
#include "launcher/Novalux.h"
#include "platform/DialoguesScriptes.h"
#include "tests/support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A stand-in for the numerology application: it writes its arguments (NUL-separated) and the name of
// its folder, then waits until the test lets it end.
void installerFauxNum2(const QString& dossier) {
    // The script empties args.tmp, appends each argument followed by a NUL, then renames it to
    // args, so args only appears once complete. It polls for go up to 1200 times every 0.05 s,
    // about 60 s, then creates fini.
    QFile f(dossier + "Num2");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            ": > \"$d/args.tmp\"\n"
            "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$d/args.tmp\"; done\n"
            "mv \"$d/args.tmp\" \"$d/args\"\n"
            "i=0\n"
            "while [ ! -e \"$d/go\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
            ": > \"$d/fini\"\n");
    f.close();
    // Owner execute permission alone is enough for the launcher to run it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Polls while processing Qt events, giving up after 20 seconds by default.
bool attendreFichier(const QString& chemin, int ms = 20000) {
    return QTest::qWaitFor([&] { return QFileInfo::exists(chemin); }, ms);
}

// Splits on NUL. Every argument is NUL-terminated, so empty arguments come back as empty strings.
// A missing file gives a marker list that no expected value matches.
QStringList argumentsRecus(const QString& dossier) {
    QFile f(dossier + "args");
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<aucun>")};
    const QByteArray contenu = f.readAll();
    QStringList r;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < contenu.size(); ++i) {
        if (contenu[i] == '\0') {
            r << QString::fromUtf8(contenu.mid(debut, i - debut));
            debut = i + 1;
        }
    }
    return r;
}

// Creating go lets the script finish; waiting for fini keeps the next case's file removals from
// racing the previous run.
void liberer(const QString& dossier) {
    QFile go(dossier + "go");
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    EXPECT_TRUE(attendreFichier(dossier + "fini"));
}

QString dossierTemporaire(const char* nom) {
    return QString::fromStdString(numtest::makeTempDir(nom));
}

} // namespace

// The cases cover no argument, spaces, quotes, an empty argument, a backslash, shell
// metacharacters, an option-like word and accents, all of which must arrive unchanged.
TEST(Lanceur, PassesItsArgumentsOnExactly) {
    const QString dossier = dossierTemporaire("Numero");
    installerFauxNum2(dossier);
    const QList<QStringList> cas = {
        {},
        {QStringLiteral("/home/utilisateur/Dupont Jean.num")},
        {QStringLiteral("a \"b\" c"), QStringLiteral("'x' y"), QString(), QStringLiteral("\\"),
         QStringLiteral("$HOME;ls"), QStringLiteral("-style"), QStringLiteral("Ségolène")},
    };
    for (const QStringList& arguments : cas) {
        // Leftovers from the previous case would satisfy the waits too early.
        QFile::remove(dossier + "args");
        QFile::remove(dossier + "go");
        QFile::remove(dossier + "fini");
        plat::DialoguesScriptes dialogues; // no answer queued: any question fails the test
        Lanceur lanceur(dialogues, dossier, QString());
        ASSERT_TRUE(lanceur.lancer(arguments));
        ASSERT_TRUE(attendreFichier(dossier + "args"));
        EXPECT_EQ(argumentsRecus(dossier), arguments);
        EXPECT_TRUE(dialogues.questions().empty());
        liberer(dossier);
    }
}

TEST(Lanceur, LooksBesideItselfFirstThenOnThePath) {
    const QString beside = dossierTemporaire("Numero");
    const QString surLeChemin = dossierTemporaire("bin");
    const QString vide = dossierTemporaire("vide");
    installerFauxNum2(surLeChemin);
    plat::DialoguesScriptes dialogues; // no answer queued: any question fails the test
    // The search list has empty entries, a relative entry and a folder without Num2. All are
    // passed over until the folder that holds the script.
    const QString chemins = QStringLiteral("::relatif:") + vide + QStringLiteral(":") + surLeChemin;
    EXPECT_EQ(Lanceur(dialogues, beside, chemins).trouverProgramme(), surLeChemin + "Num2");
    installerFauxNum2(beside);
    // Once Num2 is also beside the launcher, that copy wins over the one on the path.
    EXPECT_EQ(Lanceur(dialogues, beside, chemins).trouverProgramme(), beside + "Num2");
    EXPECT_EQ(Lanceur(dialogues, vide, QString()).trouverProgramme(), QString());
}

// A Num2 that exists without execute permission counts as missing. One critical message is shown,
// answered by the queued OK, and the launch returns false.
TEST(Lanceur, AMissingProgramGivesAnErrorMessage) {
    const QString dossier = dossierTemporaire("Numero");
    QFile pasExecutable(dossier + "Num2");
    ASSERT_TRUE(pasExecutable.open(QIODevice::WriteOnly));
    pasExecutable.close();
    pasExecutable.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    plat::DialoguesScriptes dialogues;
    dialogues.repondMessage(plat::RepOk);
    Lanceur lanceur(dialogues, dossier, dossierTemporaire("bin"));
    EXPECT_FALSE(lanceur.lancer({QStringLiteral("x.num")}));
    ASSERT_EQ(dialogues.questions().size(), 1u);
    const auto& question = dialogues.questions()[0];
    EXPECT_EQ(question.genre, plat::DialoguesScriptes::Genre::Message);
    EXPECT_NE(question.texte.find("Impossible de lancer la numérologie"), std::string::npos);
    EXPECT_NE(question.texte.find("Num2 est introuvable"), std::string::npos);
    EXPECT_EQ(question.style, plat::BtnOk | plat::IconeCritique);
    EXPECT_EQ(question.titre, "Numérologie Luc Armand Rolavin");
}

TEST(Novalux, IsAPlainMaximizedTitleWindow) {
    Novalux fenetre;
    fenetre.showMaximized();
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Numérologie Luc Armand Rolavin"));
    EXPECT_TRUE(fenetre.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(fenetre.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(fenetre.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(fenetre.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(fenetre.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(fenetre.font().pointSizeF(), 8.25);
    EXPECT_TRUE(fenetre.font().bold());
    EXPECT_EQ(fenetre.backgroundRole(), QPalette::Window);
    EXPECT_TRUE(fenetre.children().isEmpty());
    EXPECT_FALSE(fenetre.windowIcon().isNull());
}

// The real program, copied beside a stand-in application: it ends while the application runs on,
// and arguments its own toolkit would take for itself reach the application untouched.
TEST(Noctilane, StartsTheApplicationAndEndsWithoutWaiting) {
    const QString dossier = dossierTemporaire("Numero");
    installerFauxNum2(dossier);
    // NUM_NOCTILANE gives the built executable's path; the copy is placed next to Num2 so it finds
    // the script beside itself.
    ASSERT_TRUE(QFile::copy(QStringLiteral(NUM_NOCTILANE), dossier + "Noctilane"));
    // "-platform" is an option Qt reads for itself; it must still reach Num2.
    const QStringList arguments = {QStringLiteral("-platform"), QStringLiteral("nulle"),
                                   QStringLiteral("mon thème \"2024\".num")};
    QProcess lanceur;
    lanceur.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    lanceur.start(dossier + "Noctilane", arguments);
    ASSERT_TRUE(lanceur.waitForFinished(60000)) << lanceur.readAllStandardError().toStdString();
    EXPECT_EQ(lanceur.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lanceur.exitCode(), 0);
    ASSERT_TRUE(attendreFichier(dossier + "args"));
    // Noctilane has exited while the script still waits for go, so it did not wait for the
    // program.
    EXPECT_FALSE(QFileInfo::exists(dossier + "fini")); // the application still runs
    EXPECT_EQ(argumentsRecus(dossier), arguments);
    liberer(dossier);
}

// A file name that is not valid UTF-8 (here Latin-1 "café.num") still names the same file once passed
// on: the arguments reach the application byte for byte.
TEST(Noctilane, PassesArgumentsThatAreNotTextByteForByte) {
    const QString dossier = dossierTemporaire("Numero");
    installerFauxNum2(dossier);
    ASSERT_TRUE(QFile::copy(QStringLiteral(NUM_NOCTILANE), dossier + "Noctilane"));
    // printf's octal 351 yields the single byte 0xE9, which is not valid UTF-8 on its own.
    const std::string commande =
        "'" + (dossier + "Noctilane").toStdString() + "' \"$(printf 'caf\\351.num')\"";
    ASSERT_EQ(std::system(commande.c_str()), 0);
    ASSERT_TRUE(attendreFichier(dossier + "args"));
    QFile f(dossier + "args");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Nine bytes: the eight of the name plus the script's terminating NUL.
    EXPECT_EQ(f.readAll(), QByteArray("caf\xe9.num\0", 9));
    liberer(dossier);
}
