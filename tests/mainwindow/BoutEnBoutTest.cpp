#include "tests/support/TempHome.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {
std::string lit(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// The real program, from a program folder of its own, offscreen: it starts, registers its file type and
// ends cleanly when asked to by the system.
TEST(BoutEnBout, TheProgramStartsAndEndsCleanly) {
    const std::string dossier = numtest::makeTempDir("programme");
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
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromStdString(dossier + "Num2"), {});
    ASSERT_TRUE(p.waitForStarted(10000));

    const std::string registre = config + "numerologie/registre.ini";
    QElapsedTimer t;
    t.start();
    while (lit(registre).find("shell\\open\\command") == std::string::npos && t.elapsed() < 30000 &&
           p.state() == QProcess::Running) {
        QThread::msleep(50);
    }
    const std::string texte = lit(registre);
    EXPECT_NE(texte.find("@=" + dossier + "Num2 %1"), std::string::npos) << texte;
    EXPECT_NE(lit(donnees + "applications/numerolar.desktop").find("Exec=\"" + dossier + "Num2\" %f"),
              std::string::npos);
    ASSERT_EQ(p.state(), QProcess::Running);

    p.terminate();
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}
