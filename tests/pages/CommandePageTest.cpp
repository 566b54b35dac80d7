#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>

namespace {

struct Resultat {
    int code;
    QString erreur;
};

Resultat numerologie(const QStringList& arguments) {
    QProcess p;
    p.start(QStringLiteral(NUM_PROGRAM_DIR "numerologie"), arguments);
    if (!p.waitForFinished(30000)) return {-1, "délai"};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

const QString exemple = QStringLiteral(NUM_SOURCE_DIR "/data/dossier/Exemple.num");

} // namespace

TEST(CommandePage, WritesTheScreenPageAtTheWidthAskedAndThePrintedPage) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    ASSERT_EQ(numerologie({"page", "natal", exemple, "-o", dossier + "p.png", "--largeur", "800"}).code, 0);
    const QImage image(dossier + "p.png");
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), 500);

    ASSERT_EQ(numerologie({"page", "natal", exemple, "-o", dossier + "p.svg"}).code, 0);
    QFile svg(dossier + "p.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("width=\"1280"));

    ASSERT_EQ(numerologie({"page", "natal", exemple, "-o", dossier + "p.pdf"}).code, 0);
    QProcess texte;
    texte.start("pdftotext", {dossier + "p.pdf", "-"});
    ASSERT_TRUE(texte.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(texte.readAllStandardOutput()).contains("Commentaires :"));
}

TEST(CommandePage, RefusesWhatItCannotDo) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    struct Cas {
        QStringList arguments;
        int code;
        QString message;
    };
    const Cas cas[] = {
        {{"page", "natal", exemple}, 2, "Usage"},
        {{"page", "annee", exemple, "-o", dossier + "a.png"}, 2, "Etude inconnue"},
        {{"page", "natal", exemple, "-o", dossier + "a.jpg"}, 2, "Format de sortie inconnu"},
        {{"page", "natal", exemple, "-o", dossier + "a.png", "--largeur", "abc"}, 2, "Largeur invalide"},
        {{"page", "natal", dossier + "absent.num", "-o", dossier + "a.png"}, 2, "Fichier introuvable"},
        {{"page", "natal", exemple, "-o", dossier + "absent/a.pdf"}, 1, "Ecriture impossible"},
    };
    for (const Cas& c : cas) {
        const Resultat r = numerologie(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.erreur.contains(c.message)) << r.erreur.toStdString();
        // Only the tool's own message: no word from the drawing library.
        EXPECT_FALSE(r.erreur.contains("QPainter") || r.erreur.contains("QStandardPaths"))
            << r.erreur.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dossier + "a.png"));
}
