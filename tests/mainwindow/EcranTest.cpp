// The real program on a private X server: what the window system holds, and how the program ends.

#include "files/CodecTheme.h"
#include "tests/support/TempHome.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* TitrePrincipal = "NUMEROLOGIE Luc-Armand ROLAVIN";
constexpr const char* TitreSaisie = "Saisie Nom, prénom et date";

bool outilPresent(const char* nom) {
    for (const char* d : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (fs::exists(std::string(d) + nom)) return true;
    return false;
}

// An Xvfb of the test's own, on the first free display. It must not reset when one program ends and
// before the next connects, or the next start finds no display.
class ServeurX {
public:
    ServeurX() {
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!m_xvfb.waitForStarted(10000)) return;
        QElapsedTimer t;
        t.start();
        while (!m_xvfb.canReadLine() && t.elapsed() < 15000)
            m_xvfb.waitForReadyRead(500);
        const QString numero = QString::fromLatin1(m_xvfb.readLine()).trimmed();
        if (!numero.isEmpty()) m_affichage = QStringLiteral(":") + numero;
    }
    ~ServeurX() {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }
    const QString& affichage() const { return m_affichage; }

    // The titles of the windows a process shows, as the window system holds them.
    std::vector<std::string> titres(qint64 pid) const {
        std::vector<std::string> r;
        for (const QString& id : xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                          QStringLiteral("--pid"), QString::number(pid)})
                                     .split('\n', Qt::SkipEmptyParts)) {
            const QString nom = xdotool({QStringLiteral("getwindowname"), id}).trimmed();
            if (!nom.isEmpty()) r.push_back(nom.toStdString());
        }
        std::sort(r.begin(), r.end());
        return r;
    }

private:
    QString xdotool(const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_affichage);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("xdotool"), args);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QProcess m_xvfb;
    QString m_affichage;
};

// A program folder of its own, holding the program and what a test puts beside it.
struct Installation {
    std::string dossier = numtest::makeTempDir("programme");
    std::string config = numtest::makeTempDir("config");
    std::string donnees = numtest::makeTempDir("donnees");
    QProcess programme;

    Installation() { fs::copy_file(NUM_PROGRAM_DIR "Num2", dossier + "Num2"); }
    ~Installation() {
        if (programme.state() != QProcess::NotRunning) {
            programme.kill();
            programme.waitForFinished(5000);
        }
    }

    // A saved chart of a person in the program folder.
    std::string theme() const {
        num::FicheTheme f;
        f.Noms[0] = "DUPONT";
        f.Noms[1] = "Jean";
        f.JourNaiss = 12;
        f.MoisNaiss = 5;
        f.AnneeNaiss = 1960;
        f.JourRef = 1;
        f.MoisRef = 1;
        f.AnneeRef = 2024;
        f.Enregistre = -1;
        const std::string chemin = dossier + "DupontJ.num";
        EXPECT_TRUE(num::EcritFichierTheme(chemin, f));
        return chemin;
    }

    void lance(const ServeurX& x, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), x.affichage());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(config));
        env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(donnees));
        env.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent")); // no desktop cache tools
        programme.setProcessEnvironment(env);
        programme.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programme.start(QString::fromStdString(dossier + "Num2"), arguments);
        ASSERT_TRUE(programme.waitForStarted(10000));
    }

    // Waits until the program shows windows with all of these titles; returns the titles it shows.
    std::vector<std::string> attend(const ServeurX& x, const std::vector<std::string>& voulus) {
        QElapsedTimer t;
        t.start();
        std::vector<std::string> vus;
        while (t.elapsed() < 30000 && programme.state() == QProcess::Running) {
            vus = x.titres(programme.processId());
            if (std::all_of(voulus.begin(), voulus.end(), [&](const std::string& v) {
                    return std::find(vus.begin(), vus.end(), v) != vus.end();
                }))
                break;
            QThread::msleep(100);
        }
        return vus;
    }

    // Sends the signal; true when the program ends of itself, cleanly, soon after.
    bool finitSur(int signal) {
        ::kill(static_cast<pid_t>(programme.processId()), signal);
        return programme.waitForFinished(15000) && programme.exitStatus() == QProcess::NormalExit &&
               programme.exitCode() == 0;
    }
};

class Ecran : public testing::Test {
protected:
    void SetUp() override {
        if (!outilPresent("Xvfb") || !outilPresent("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        m_x = std::make_unique<ServeurX>();
        ASSERT_FALSE(m_x->affichage().isEmpty());
    }
    std::unique_ptr<ServeurX> m_x;
};

} // namespace

// The title bars show the captions alone, and a signal ends the program even while the entry window
// opened by the chart of the command line waits for the user; the next start is then accepted.
TEST_F(Ecran, TitlesAreTheCaptionsAndSignalsEndTheProgramAtAnyTime) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Installation inst;
        inst.lance(*m_x, {QString::fromStdString(inst.theme())});
        const std::vector<std::string> titres = inst.attend(*m_x, {TitrePrincipal, TitreSaisie});
        EXPECT_EQ(titres, (std::vector<std::string>{TitrePrincipal, TitreSaisie}));
        EXPECT_TRUE(inst.finitSur(signal));
        // The quit path saved the settings on the way out.
        EXPECT_TRUE(fs::is_regular_file(inst.dossier + "Perso1.Dat"));
    }
}

// Pipes in place of every file read at start-up (settings, backup folder, last and second chart,
// registry store, the family's settings) are passed over: the main window comes up.
TEST_F(Ecran, PipesInPlaceOfTheFilesReadAtStartUpDoNotHoldTheProgram) {
    Installation inst;
    const std::string& d = inst.dossier;
    {
        std::ofstream perso(d + "Perso1.Dat", std::ios::binary);
        perso << d << "\r\nA.num\r\nArial\r\n 1\r\n 2\r\n 3\r\n 4\r\n" << d << "\r\nB.num\r\n";
    }
    fs::create_directories(inst.config + "numerologie");
    for (const std::string& tube : {d + "Sauvegarde.Dat", d + "A.num", d + "B.num", d + "Fichiers.Dat",
                                    d + "Dernier.Num", inst.config + "numerologie/registre.ini"})
        ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0) << tube;
    inst.lance(*m_x, {});
    EXPECT_EQ(inst.attend(*m_x, {TitrePrincipal}), std::vector<std::string>{TitrePrincipal});
    EXPECT_TRUE(inst.finitSur(SIGTERM));
}

// A chart opened while the program runs (a double click in the file manager starts a second copy) is
// handed to the running copy, which shows it for checking; the second copy ends at once, without a box,
// as it does when started without a chart.
TEST_F(Ecran, ASecondCopyHandsItsChartToTheRunningOne) {
    Installation inst;
    inst.lance(*m_x, {});
    ASSERT_EQ(inst.attend(*m_x, {TitrePrincipal}), std::vector<std::string>{TitrePrincipal});
    // Started again without a chart, it calls the running window to the front and shows no box.
    {
        Installation sansTheme;
        sansTheme.lance(*m_x, {});
        ASSERT_TRUE(sansTheme.programme.waitForFinished(15000));
        EXPECT_EQ(sansTheme.programme.exitCode(), 0);
        EXPECT_EQ(m_x->titres(inst.programme.processId()), std::vector<std::string>{TitrePrincipal});
    }
    Installation seconde;
    seconde.lance(*m_x, {QString::fromStdString(inst.theme())});
    ASSERT_TRUE(seconde.programme.waitForFinished(15000));
    EXPECT_EQ(seconde.programme.exitCode(), 0);
    EXPECT_EQ(inst.attend(*m_x, {TitrePrincipal, TitreSaisie}),
              (std::vector<std::string>{TitrePrincipal, TitreSaisie}));
    EXPECT_TRUE(inst.finitSur(SIGTERM));
}
