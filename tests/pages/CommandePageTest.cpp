/*
 * Runs the built command-line program as a child process and checks what its page subcommand
 * writes. It checks PNG sizes, the SVG width, PDF text through pdftotext and the sheet size
 * through pdfinfo. It also checks the exit codes and standard-error messages of refused arguments.
 * Each test works in its own temporary directory, and the PDF checks need the poppler tools on the
 * path.
 */
#include "tests/support/TempHome.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Outcome of one run: the exit code and everything written to standard error.
struct Resultat {
    int code;
    QString erreur;
};

// Waits up to 30 seconds. A run that does not finish yields code -1 and the message "délai", so
// the calling assertion fails instead of blocking.
Resultat numerologie(const QStringList& arguments) {
    QProcess p;
    // The directory macro is pasted directly before the program name, so it must already end with
    // a separator.
    p.start(QStringLiteral(NUM_PROGRAM_DIR "numerologie"), arguments);
    if (!p.waitForFinished(30000)) return {-1, "délai"};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

const QString exemple = QStringLiteral(NUM_SOURCE_DIR "/data/dossier/Exemple.num");

} // namespace

TEST(CommandePage, WritesTheScreenPageAtTheWidthAskedAndThePrintedPage) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    // A width of 800 asked on the command line gives a 500-pixel height, the same 5/8 ratio as the
    // default 1280 by 800.
    ASSERT_EQ(numerologie({"page", "natal", exemple, "-o", dossier + "p.png", "--largeur", "800"}).code, 0);
    const QImage image(dossier + "p.png");
    EXPECT_EQ(image.width(), 800);
    EXPECT_EQ(image.height(), 500);

    ASSERT_EQ(numerologie({"page", "natal", exemple, "-o", dossier + "p.svg"}).code, 0);
    QFile svg(dossier + "p.svg");
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // Without a width option the SVG keeps the default 1280. Only the prefix is matched, so any
    // unit or decimals after the number still pass.
    EXPECT_TRUE(svg.readAll().contains("width=\"1280"));

    ASSERT_EQ(numerologie({"page", "natal", exemple, "-o", dossier + "p.pdf"}).code, 0);
    QProcess texte;
    texte.start("pdftotext", {dossier + "p.pdf", "-"});
    ASSERT_TRUE(texte.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(texte.readAllStandardOutput()).contains("Commentaires :"));
}

// A file manager's thumbnail (128, 256, 512 pixels) is the whole screen page scaled down, not a page laid
// out in a box too small for its fonts.
TEST(CommandePage, AThumbnailIsTheWholeScreenPageScaledDown) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    ASSERT_EQ(numerologie({"page", "natal", exemple, "-o", dossier + "ecran.png"}).code, 0);
    const QImage ecran = QImage(dossier + "ecran.png").convertToFormat(QImage::Format_RGB32);
    // The default screen page is 1280 by 800, the reference every thumbnail is compared with.
    ASSERT_EQ(ecran.size(), QSize(1280, 800));
    for (const int largeur : {128, 256, 512}) {
        SCOPED_TRACE(largeur);
        const QString vignette = dossier + QString::number(largeur) + ".png";
        ASSERT_EQ(
            numerologie({"page", "natal", exemple, "-o", vignette, "--largeur", QString::number(largeur)})
                .code,
            0);
        const QImage image = QImage(vignette).convertToFormat(QImage::Format_RGB32);
        const QImage attendue = ecran.scaledToWidth(largeur, Qt::SmoothTransformation);
        ASSERT_EQ(image.size(), attendue.size());
        // 5/8 of each width: 128 gives 80, 256 gives 160, 512 gives 320.
        EXPECT_EQ(image.height(), largeur * 5 / 8);
        long long ecart = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb a = image.pixel(x, y), b = attendue.pixel(x, y);
                ecart += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                         std::abs(qBlue(a) - qBlue(b));
            }
        // Mean absolute difference per colour channel, out of 255. For the 128 by 80 thumbnail
        // that is 30720 samples, so the total gap must stay under 61440.
        EXPECT_LT(double(ecart) / (image.width() * image.height() * 3), 2.0);
    }
}

TEST(CommandePage, RefusesWhatItCannotDo) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    struct Cas {
        QStringList arguments;
        int code;
        QString message;
    };
    // Code 2 marks arguments refused before any drawing; code 1 marks only the case where the
    // output directory does not exist and writing fails.
    const Cas cas[] = {
        {{"page", "natal", exemple}, 2, "Usage"},
        {{"page", "horoscope", exemple, "-o", dossier + "a.png"}, 2, "Étude inconnue"},
        {{"page", "mois", exemple, "-o", dossier + "a.png", "--mois", "13"}, 2, "Mois incorrect"},
        {{"page", "annee", exemple, "-o", dossier + "a.png", "--annee", "99"}, 2, "Année incorrecte"},
        {{"page", "natal", exemple, "-o", dossier + "a.jpg"}, 2, "Format de sortie inconnu"},
        {{"page", "natal", exemple, "-o", dossier + "a.png", "--largeur", "abc"}, 2, "Largeur invalide"},
        {{"page", "natal", dossier + "absent.num", "-o", dossier + "a.png"}, 2, "Fichier introuvable"},
        {{"page", "natal", exemple, "-o", dossier + "absent/a.pdf"}, 1, "Écriture impossible"},
    };
    for (const Cas& c : cas) {
        const Resultat r = numerologie(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.erreur.contains(c.message)) << r.erreur.toStdString();
        // Only the tool's own message: no word from the drawing library.
        EXPECT_FALSE(r.erreur.contains("QPainter") || r.erreur.contains("QStandardPaths"))
            << r.erreur.toStdString();
    }
    // Every case that names a.png is refused, so none may leave that file behind.
    EXPECT_FALSE(QFile::exists(dossier + "a.png"));
}

TEST(CommandePage, DrawsTheLetterStudiesAndTheUnionWithItsSecondChart) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    auto texte = [](const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The letter and paran studies both honour the requested width of 1024.
    for (const QString etude : {"lettres", "paran"}) {
        ASSERT_EQ(
            numerologie({"page", etude, exemple, "-o", dossier + etude + ".png", "--largeur", "1024"}).code,
            0);
        EXPECT_EQ(QImage(dossier + etude + ".png").width(), 1024);
    }
    // The sample's range runs from its birth year 1974 over 99 years: all of them on paper.
    ASSERT_EQ(numerologie({"page", "lettres", exemple, "-o", dossier + "l.pdf"}).code, 0);
    const QString lettres = texte(dossier + "l.pdf");
    EXPECT_TRUE(lettres.contains("Cycles de lettres"));
    // 1974 plus 99 is 2073, so the last range on paper reads "2072-73".
    EXPECT_TRUE(lettres.contains("2072-73"));

    ASSERT_EQ(numerologie(
                  {"page", "union", exemple, "--second", exemple, "--annee", "2000", "-o", dossier + "u.pdf"})
                  .code,
              0);
    const QString u = texte(dossier + "u.pdf");
    EXPECT_TRUE(u.contains("Graphique union ou association"));
    // The same sample serves as both charts, so the line for the year 2000 is expected exactly
    // twice.
    EXPECT_EQ(u.count("2000 ="), 2);

    // The union page without a second chart is refused with code 2, names the missing option and
    // writes nothing.
    const Resultat sans = numerologie({"page", "union", exemple, "-o", dossier + "v.pdf"});
    EXPECT_EQ(sans.code, 2);
    EXPECT_TRUE(sans.erreur.contains("--second"));
    EXPECT_FALSE(QFile::exists(dossier + "v.pdf"));
}

TEST(CommandePage, DrawsTheYearAndMonthPagesForTheDateAsked) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    ASSERT_EQ(numerologie({"page", "annee", exemple, "-o", dossier + "a.png", "--annee", "2030"}).code, 0);
    // The year page at the default width is 1280 pixels wide.
    EXPECT_EQ(QImage(dossier + "a.png").width(), 1280);
    struct Cas {
        QStringList arguments;
        const char* attendu;
    };
    const Cas cas[] = {
        {{"page", "annee", exemple, "-o", dossier + "a.pdf", "--annee", "2030"}, "Pour l'année 2030"},
        {{"page", "mois", exemple, "-o", dossier + "m.pdf", "--annee", "2024", "--mois", "2"},
         "29: Jour Personnel"},
    };
    for (const Cas& c : cas) {
        ASSERT_EQ(numerologie(c.arguments).code, 0) << c.attendu;
        QProcess texte;
        // Index 4 is the output path that follows "-o" in each case's arguments.
        texte.start("pdftotext", {c.arguments[4], "-"});
        ASSERT_TRUE(texte.waitForFinished(20000));
        EXPECT_TRUE(QString::fromUtf8(texte.readAllStandardOutput()).contains(QString::fromUtf8(c.attendu)))
            << c.attendu;
    }
}

TEST(CommandePage, DrawsTheLifeLineOverTheYearsAskedOnASheetEitherWay) {
    const QString dossier = QString::fromStdString(numtest::makeTempDir("cli"));
    // What a poppler tool says of a PDF, on its standard output.
    auto pdf = [](const QString& fichier, const QString& outil) {
        QProcess p;
        // pdfinfo takes only the file; pdftotext gets "-layout" and "-" so the text goes to
        // standard output.
        p.start(outil, outil == "pdfinfo" ? QStringList{fichier} : QStringList{"-layout", fichier, "-"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    ASSERT_EQ(numerologie({"page", "vie", exemple, "-o", dossier + "v.png", "--largeur", "800"}).code, 0);
    // Like the other screen pages, 800 pixels wide gives 500 high.
    EXPECT_EQ(QImage(dossier + "v.png").size(), QSize(800, 500));

    // The sample was born in 1974: from 2000 to 2030, ages 26 to 56, the tens of years falling in 2004,
    // 2014 and 2024.
    ASSERT_EQ(
        numerologie({"page", "vie", exemple, "--de", "2000", "--a", "2030", "-o", dossier + "v.pdf"}).code,
        0);
    EXPECT_TRUE(
        pdf(dossier + "v.pdf", "pdfinfo").contains(QRegularExpression("Page size: +84[12].* x 595")));
    const QString texte = pdf(dossier + "v.pdf", "pdftotext");
    EXPECT_TRUE(texte.contains("Ligne de vie"));
    EXPECT_TRUE(texte.contains("2004"));
    // 1984 is a tens-of-years mark before the requested start of 2000, so it must not be drawn.
    EXPECT_FALSE(texte.contains("1984"));
    ASSERT_EQ(
        numerologie({"page", "vie", exemple, "--portrait", "--de", "1970", "-o", dossier + "p.pdf"}).code, 0);
    EXPECT_TRUE(
        pdf(dossier + "p.pdf", "pdfinfo").contains(QRegularExpression("Page size: +595.* x 84[12]")));

    struct Cas {
        QStringList arguments;
        QString message;
    };
    // Each case adds its options to the same vie command, and each must be refused with code 2 and
    // the quoted message.
    const Cas cas[] = {
        {{"--de", "2030", "--a", "2000"}, "L'année de fin des prévisions ne peut être antérieure"},
        {{"--de", "1960", "--a", "2081"}, "La ligne de vie ne peut couvrir plus de 121 années"},
        {{"--de", "99"}, "Année incorrecte"},
        {{"--de", "1900", "--a", "1950"},
         "L'année de fin des prévisions ne peut être antérieure à la date de naissance (1974)"},
        {{"--a", "1973"}, "ne peut être antérieure à la date de naissance (1974)"},
    };
    for (const Cas& c : cas) {
        const Resultat r =
            numerologie(QStringList{"page", "vie", exemple, "-o", dossier + "x.png"} + c.arguments);
        EXPECT_EQ(r.code, 2) << c.message.toStdString();
        EXPECT_TRUE(r.erreur.contains(c.message)) << r.erreur.toStdString();
    }
    // The range options are refused on any study other than the life line.
    const Resultat autre = numerologie({"page", "natal", exemple, "--de", "2000", "-o", dossier + "x.png"});
    EXPECT_EQ(autre.code, 2);
    EXPECT_TRUE(autre.erreur.contains("ne servent qu'à la ligne de vie"));
    // None of the refused runs may have written x.png.
    EXPECT_FALSE(QFile::exists(dossier + "x.png"));
}
