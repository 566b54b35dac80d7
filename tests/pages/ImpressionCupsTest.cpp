// The natal page printed through a real print spooler: a private cupsd with a PDF queue made the
// default printer, as on a user's desktop.
#include "Outils.h"
#include "pages/EtudeNaissance.h"
#include "pages/Page.h"
#include "pages/SortieImprimante.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <grp.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The cups-pdf driver description for the PDF queue; when it is absent the test is skipped.
const QString PpdPdf = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Succeeds only when the file opens and every byte is written; a short write counts as failure.
bool ecrit(const QString& chemin, const QByteArray& texte) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size();
}

// Runs a CUPS client program; its standard output, or nothing when it failed.
std::optional<QString> client(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    // A timeout, a crash or a non-zero exit code all give no value, so callers treat each of them
    // as the command failing.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString texteDuPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // The wait's result is ignored: a tool that failed or timed out yields whatever it printed,
    // possibly nothing, and the caller's text checks then fail.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A spooler of the test's own: its configuration, spool and socket in a temporary folder.
class Spouleur {
public:
    // Stops a cupsd still running: terminate, kill after ten seconds, then wait again. The
    // destructor body runs before the members are destroyed, so the spooler is stopped before its
    // temporary folder is removed.
    ~Spouleur() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000)) m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

    // Empty when the spooler runs with its PDF queue as the default printer; else why it does not.
    QString demarre() {
        // The spooler and the PDF backend need root; any other user gets a reason and the test is
        // skipped.
        if (::geteuid() != 0) return QStringLiteral("le spouleur et son imprimante PDF demandent root");
        for (const char* p : {"/usr/sbin/cupsd", "/usr/lib/cups/backend/cups-pdf"})
            if (!QFileInfo::exists(QString::fromUtf8(p))) return QStringLiteral("%1 absent").arg(p);
        if (!QFileInfo::exists(PpdPdf)) return PpdPdf + QStringLiteral(" absent");
        // The filters run as the spooler's own user: our folders must be open to it, which the test's
        // private home is not.
        m_temp =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/numerologie-cups-XXXXXX"));
        if (!m_temp->isValid()) return QStringLiteral("dossier temporaire impossible");
        m_dossier = m_temp->path() + QStringLiteral("/");
        ::chmod(m_dossier.toUtf8().constData(), 0755);
        for (const char* d : {"spool", "spool/tmp", "cache", "etat", "conf", "conf/ppd"})
            QDir().mkpath(m_dossier + QString::fromUtf8(d));
        // When the lp group exists the spool folders belong to root and lp; 0710 lets that group
        // enter the spool, and 01770 makes the temporary folder writable by it, with the sticky
        // bit.
        if (const group* lp = ::getgrnam("lp")) {
            ::chown((m_dossier + QStringLiteral("spool")).toUtf8().constData(), 0, lp->gr_gid);
            ::chown((m_dossier + QStringLiteral("spool/tmp")).toUtf8().constData(), 0, lp->gr_gid);
        }
        ::chmod((m_dossier + QStringLiteral("spool")).toUtf8().constData(), 0710);
        ::chmod((m_dossier + QStringLiteral("spool/tmp")).toUtf8().constData(), 01770);
        // A Unix socket path; clients reach the spooler with -h and this path, and the socket's
        // appearance signals that cupsd listens.
        socket = m_dossier + QStringLiteral("cups.sock");
        const QByteArray d = m_dossier.toUtf8();
        // Listens only on the socket, with no browsing, web interface or authentication, and
        // allows everything on / and /admin so lpadmin needs no password; kept job files and
        // history let documents() and lpstat see finished jobs.
        ecrit(m_dossier + QStringLiteral("conf/cupsd.conf"),
              "Listen " + socket.toUtf8() +
                  "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel warn\n"
                  "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                  "<Location /admin>\nOrder allow,deny\nAllow all\n</Location>\n");
        // Puts the server root, spool, temporary, cache and state folders and all three logs under
        // the temporary folder.
        ecrit(m_dossier + QStringLiteral("conf/cups-files.conf"),
              "ServerRoot " + d + "conf\nRequestRoot " + d + "spool\nTempDir " + d + "spool/tmp\nCacheDir " +
                  d + "cache\nStateDir " + d + "etat\nErrorLog " + d + "error_log\nAccessLog " + d +
                  "access_log\nPageLog " + d + "page_log\nSystemGroup root\nFileDevice No\n");
        // -f keeps cupsd in the foreground so this QProcess owns it and the destructor can stop
        // it; -c and -s name the two configuration files.
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"),
                       m_dossier + QStringLiteral("conf/cupsd.conf"), QStringLiteral("-s"),
                       m_dossier + QStringLiteral("conf/cups-files.conf")});
        if (!m_cupsd.waitForStarted(10000)) return QStringLiteral("cupsd ne démarre pas");
        QElapsedTimer t;
        t.start();
        // Polls every 100 ms for up to twenty seconds, stopping early if cupsd exits.
        while (!QFileInfo::exists(socket) && t.elapsed() < 20000 && m_cupsd.state() == QProcess::Running)
            QThread::msleep(100);
        if (!QFileInfo::exists(socket))
            return QStringLiteral("cupsd n'écoute pas : ") +
                   QString::fromUtf8(m_cupsd.readAllStandardError()) + journal();
        // Creates the queue PDF on the cups-pdf device with the driver above; -E enables it and
        // makes it accept jobs.
        if (!client(QStringLiteral("lpadmin"),
                    {QStringLiteral("-h"), socket, QStringLiteral("-p"), QStringLiteral("PDF"),
                     QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-E"),
                     QStringLiteral("-P"), PpdPdf}))
            return QStringLiteral("lpadmin refuse la file PDF") + journal();
        // -d makes the PDF queue the default printer, the one the program is expected to use.
        if (!client(QStringLiteral("lpadmin"),
                    {QStringLiteral("-h"), socket, QStringLiteral("-d"), QStringLiteral("PDF")}))
            return QStringLiteral("lpadmin ne rend pas la file PDF par défaut") + journal();
        // An empty string is the success value the test checks.
        return {};
    }

    // Waits until every job has left the queue; false when one is still there after the delay.
    bool attendFin(int ms) {
        // lpstat -o lists the jobs not yet finished; trimmed empty output means the queue is
        // empty, while a failed lpstat keeps the loop polling every 200 ms.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const auto file =
                client(QStringLiteral("lpstat"), {QStringLiteral("-h"), socket, QStringLiteral("-o")});
            if (file && file->trimmed().isEmpty()) return true;
            QThread::msleep(200);
        }
        return false;
    }

    // The spooler's error log with a leading newline, for appending to failure messages; empty
    // when the log cannot be read.
    QString journal() const {
        QFile f(m_dossier + QStringLiteral("error_log"));
        return f.open(QIODevice::ReadOnly) ? QStringLiteral("\n") + QString::fromUtf8(f.readAll())
                                           : QString();
    }

    // The document files the spooler kept, as the program sent them.
    QStringList documents() const {
        QStringList liste;
        // The d* files in the spool are the job documents, kept because the configuration
        // preserves job files.
        QDirIterator it(m_dossier + QStringLiteral("spool"), {QStringLiteral("d*")}, QDir::Files);
        while (it.hasNext())
            liste << it.next();
        return liste;
    }

    // Public so the test can point CUPS_SERVER and lpstat at this spooler.
    QString socket;

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_dossier;
    QProcess m_cupsd;
};

TEST(ImpressionCups, LaPageNataleSortParUneVraieFileDImpression) {
    // Two seconds earlier than now, so a PDF written during the test is newer than this even with
    // coarse file times.
    const QDateTime debut = QDateTime::currentDateTime().addSecs(-2);
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    // The folder searched at the end for the PDF printer's output, under the running user's home.
    const QString dossierPdf = QString::fromUtf8(pw->pw_dir) + QStringLiteral("/PDF");
    // Recorded so the test removes the folder at the end only when it did not exist before.
    const bool dossierPdfExistait = QFileInfo::exists(dossierPdf);
    Spouleur spouleur;
    const QString pourquoi = spouleur.demarre();
    if (!pourquoi.isEmpty()) GTEST_SKIP() << "pas de spouleur d'impression : " << pourquoi.toStdString();
    // Each test runs in a process of its own: the print system is first asked here.
    ::setenv("CUPS_SERVER", spouleur.socket.toUtf8().constData(), 1);

    // With CUPS_SERVER set, the program's printer check sees the private spooler's default queue.
    ASSERT_TRUE(num::SortieImprimante::existeImprimante());
    pagestest::DialoguesNotes dialogues;
    dialogues.imprimanteAcceptee = true; // the default printer, as the dialog preselects it
    {
        // The block ends before the queue is awaited, so the output, page and state are destroyed
        // first.
        num::SortieImprimante sortie;
        ASSERT_TRUE(sortie.ouvre(dialogues));
        // A printer was chosen, so no PDF file name is set and no file name was asked for.
        EXPECT_TRUE(sortie.fichierPdf().empty());
        EXPECT_TRUE(dialogues.demandes.empty()) << "a printer needs no file name";
        num::EtatAppli etat;
        // Output 2 draws the page for paper.
        etat.Sortie = 2;
        etat.ThemeCourant.Noms[0] = "Dupont";
        etat.ThemeCourant.Noms[1] = "Jean";
        etat.ThemeCourant.JourNaiss = 17;
        etat.ThemeCourant.MoisNaiss = 7;
        etat.ThemeCourant.AnneeNaiss = 1975;
        num::Reperes reperes;
        num::Page page(etat, sortie.surface(), reperes, dialogues);
        num::EtudeNaissance(page);
    }
    EXPECT_TRUE(dialogues.messages.empty());
    // Waits up to a minute for the queue to empty, appending the spooler's log on failure.
    ASSERT_TRUE(spouleur.attendFin(60000)) << "job still queued" << spouleur.journal().toStdString();

    const QStringList documents = spouleur.documents();
    // Exactly one document must have been kept for the single printed page.
    ASSERT_EQ(documents.size(), 1) << spouleur.journal().toStdString();
    QFile f(documents.front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The first five bytes of a PDF document are "%PDF-".
    EXPECT_TRUE(f.read(5) == "%PDF-") << "the job is the page as a PDF document";
    const QString texte = texteDuPdf(documents.front());
    EXPECT_TRUE(texte.contains(QStringLiteral("Etude de la Naissance"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("DUPONT"), Qt::CaseInsensitive)) << texte.toStdString();
    // -W completed lists finished jobs; their identifiers start with the queue name and a dash, as
    // in PDF-1.
    const auto etat =
        client(QStringLiteral("lpstat"), {QStringLiteral("-h"), spouleur.socket, QStringLiteral("-W"),
                                          QStringLiteral("completed"), QStringLiteral("-o")});
    ASSERT_TRUE(etat);
    EXPECT_TRUE(etat->contains(QStringLiteral("PDF-")))
        << "the PDF queue printed the job: " << etat->toStdString();

    // What the PDF printer wrote for the job's owner renders as a page; it is not left behind.
    QDirIterator sorties(dossierPdf, {QStringLiteral("*.pdf")}, QDir::Files);
    // Counts the PDFs written since the start; each is rendered to PNG at 20 dpi, which must
    // succeed, and then deleted.
    int rendus = 0;
    while (sorties.hasNext()) {
        const QString pdf = sorties.next();
        // Files older than the start belong to earlier prints and are left alone.
        if (QFileInfo(pdf).lastModified() < debut) continue;
        QProcess p;
        p.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf,
                 QString::fromStdString(numtest::makeTempDir("rendu")) + QStringLiteral("p")});
        EXPECT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << pdf.toStdString();
        ++rendus;
        QFile::remove(pdf);
    }
    EXPECT_EQ(rendus, 1);
    // rmdir removes the folder only when it is empty.
    if (!dossierPdfExistait) QDir().rmdir(dossierPdf);
}

} // namespace
