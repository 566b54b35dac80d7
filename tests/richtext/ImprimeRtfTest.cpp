/*
 * Prints RTF text to a PDF file through ImprimeRtf and reads the result back with pdftotext, which
 * reports each word with its box in points. Each test loads a document with ChargeRtf and prints
 * it on A4 with fixed margins. It then checks where titles, page numbers and text land, that no
 * line is lost or repeated across pages, and that headings stay with their text. The fixture skips
 * every test when pdftotext is not installed.
 */
#include "texts/ImprimeRtf.h"
#include "texts/DocumentRtf.h"

#include "PrintQt.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

struct Mot {
    QString texte;
    double xMin, yMin, xMax;
};
struct Page {
    double largeur;
    std::vector<Mot> mots;
    // Returns the first word equal to t, or null. Words are matched whole, as pdftotext reports
    // them.
    const Mot* trouve(const QString& t) const {
        for (const Mot& m : mots)
            if (m.texte == t) return &m;
        return nullptr;
    }
    // Joins each word with a trailing space; used in failure messages and to check a whole page's
    // text.
    QString texte() const {
        QString s;
        for (const Mot& m : mots)
            s += m.texte + ' ';
        return s;
    }
};

// The words of each page of a PDF file with their boxes, in points.
std::vector<Page> litPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {"-bbox", pdf, "-"});
    // A tool that does not finish within a minute yields no pages, which the tests' size checks
    // then catch.
    if (!p.waitForFinished(60000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<Page> pages;
    // One pattern matches either a page start, capturing its width, or a word, capturing its left,
    // top and right edges and its text. The bottom edge is matched but not kept.
    static const QRegularExpression element(
        R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // A page start opens a new Page and each word goes to the latest one; a word seen before
        // any page is dropped.
        if (!m.captured(1).isEmpty())
            pages.push_back({m.captured(1).toDouble(), {}});
        else if (!pages.empty())
            pages.back().mots.push_back({m.captured(5), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                         m.captured(4).toDouble()});
    }
    return pages;
}

class Impression : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext absent";
        pdf = QString::fromStdString(numtest::makeTempDir("pdf")) + "sortie.pdf";
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(pdf);
        // The page is set to A4 so the expected positions below do not depend on the default
        // paper.
        imprimante.setPageSize(QPageSize(QPageSize::A4));
    }
    bool imprime(const std::string& rtf, const QString& titre, bool numeroter,
                 std::function<bool()> annule = {}) {
        QTextDocument doc;
        num::ChargeRtf(doc, rtf);
        // The margins are given in twips, and 2000 twips make 100 points. The call returns false
        // when printing stops, as when annule answers true.
        return num::ImprimeRtf(doc, imprimante, 2000, 2000, 1000, 1440, titre, numeroter, annule);
    }
    QString pdf;
    QPrinter imprimante{QPrinter::HighResolution};
};

TEST_F(Impression, TroisPagesNumeroteesAuBordDroitDuTexte) {
    // \page forces three pages. \li1440 indents the third paragraph by one inch, which is 72
    // points, so its text starts at 100 + 72 = 172.
    ASSERT_TRUE(imprime("{\\rtf1 Premier\\page Deuxieme\\page\\li1440 Troisieme}", "INTERPRETATION", true));
    const auto pages = litPdf(pdf);
    ASSERT_EQ(pages.size(), 3u);
    const char* textes[] = {"Premier", "Deuxieme", "Troisieme"};
    for (int i = 0; i < 3; ++i) {
        const Page& p = pages[static_cast<std::size_t>(i)];
        const Mot* titre = p.trouve("INTERPRETATION");
        const Mot* mot = p.trouve("Page");
        const Mot* numero = p.trouve(QString::number(i + 1));
        const Mot* texte = p.trouve(textes[i]);
        // A missing word stops the test and prints the page's words.
        ASSERT_TRUE(titre && mot && numero && texte) << p.texte().toStdString();
        EXPECT_NEAR(titre->xMin, 100, 1);                // left margin, 2000 twips
        EXPECT_NEAR(numero->xMax, p.largeur - 50, 1);    // right edge of the text area (1000 twips)
        EXPECT_NEAR(mot->yMin, titre->yMin, 0.5);        // on the heading's line
        EXPECT_LT(titre->yMin, 100);                     // in the top margin
        EXPECT_NEAR(texte->xMin, i == 2 ? 172 : 100, 1); // the last one indented by an inch
        EXPECT_GE(texte->yMin, 99);                      // the text starts at the top margin
    }
}

TEST_F(Impression, UnLongTexteNePerdNiNeDoubleAucuneLigne) {
    // \fs28 sets 14-point text, so 150 lines need at least three pages.
    std::string rtf = "{\\rtf1\\fs28 ";
    for (int i = 1; i <= 150; ++i)
        rtf += "Ligne" + std::to_string(1000 + i) + "\\par ";
    rtf += "}";
    ASSERT_TRUE(imprime(rtf, "", false));
    const auto pages = litPdf(pdf);
    ASSERT_GE(pages.size(), 3u);
    std::map<QString, int> vues;
    for (const Page& p : pages)
        for (const Mot& m : p.mots) {
            ++vues[m.texte];
            // No word may sit above the top margin; 99 rather than 100 allows a point of rounding.
            EXPECT_GE(m.yMin, 99);
        }
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(vues[QString("Ligne%1").arg(1000 + i)], 1) << i;
    // count is used instead of operator[], which would insert a zero entry.
    EXPECT_EQ(vues.count("Page"), 0u); // no heading: no page number either
}

TEST_F(Impression, UnIntertitreResteAvecLesPremieresLignesDeSonTexte) {
    // Builds the given number of filler lines, then the optional heading, then a two-line
    // paragraph joined by \line, then two more paragraphs.
    auto rtf = [](int lignes, const char* titre) {
        std::string r = "{\\rtf1\\fs28 ";
        for (int i = 1; i <= lignes; ++i)
            r += "Ligne" + std::to_string(1000 + i) + "\\par ";
        return r + titre + "Texte1 du titre\\line Suite1\\par\\pard Texte2\\par Texte3\\par}";
    };
    auto pageDe = [](const std::vector<Page>& pages, const QString& mot) {
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (pages[i].trouve(mot)) return int(i);
        return -1;
    };
    // How many lines the first page holds.
    ASSERT_TRUE(imprime(rtf(150, ""), "", false));
    // Counting the filler words on a full first page gives how many lines one page holds.
    int parPage = 0;
    const auto pleines = litPdf(pdf);
    ASSERT_FALSE(pleines.empty());
    for (const Mot& m : pleines[0].mots)
        parPage += m.texte.startsWith("Ligne");
    ASSERT_GT(parPage, 10);

    // The heading would be the first page's last line, or its text would keep a single line there (its
    // paragraph has two).
    for (int avant : {parPage - 1, parPage - 2}) {
        // Both a \keepn paragraph and a heading-style paragraph must be kept with their following
        // lines. The heading and Texte1 move to the second page (index 1), while the last filler
        // line stays on the first.
        for (const char* titre : {"\\pard\\keepn\\b Manquants\\b0\\par\\pard ",
                                  "\\pard\\s2\\outlinelevel1\\b Manquants\\b0\\par\\pard "}) {
            ASSERT_TRUE(imprime(rtf(avant, titre), "T", true));
            const auto pages = litPdf(pdf);
            EXPECT_EQ(pageDe(pages, "Manquants"), 1) << avant << titre;
            EXPECT_EQ(pageDe(pages, "Texte1"), 1) << avant << titre;
            EXPECT_EQ(pageDe(pages, QString("Ligne%1").arg(1000 + avant)), 0) << avant << titre;
        }
    }
    // A plain paragraph is not held back.
    ASSERT_TRUE(imprime(rtf(parPage - 1, "\\pard\\b Manquants\\b0\\par\\pard "), "T", true));
    EXPECT_EQ(pageDe(litPdf(pdf), "Manquants"), 0);
}

TEST_F(Impression, BoiteVideUnePageAvecSonTitre) {
    // An empty document still prints one page that carries only the title and the page number.
    ASSERT_TRUE(imprime("", "TITRE", true));
    const auto pages = litPdf(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].texte(), "TITRE Page 1 ");
}

TEST_F(Impression, AnnulationArreteLeTravail) {
    int appels = 0;
    // The callback answers true on its second call. Printing must then return false and stop
    // asking, so exactly two calls are made.
    EXPECT_FALSE(imprime("{\\rtf1 a\\page b\\page c}", "T", true, [&] { return ++appels == 2; }));
    EXPECT_EQ(appels, 2);
}

} // namespace
