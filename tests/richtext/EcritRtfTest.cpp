/*
 * Checks the RTF writer by loading a document with ChargeRtf, writing it with EcritRtf and loading
 * the result again, then comparing plain text, character runs and paragraph formats. apparences
 * flattens a document into runs of like-looking text with a marker for each paragraph end, and
 * compare walks two such lists side by side. Two tests also hand the written file to the word
 * processor found as soffice, converting it through ODT or to PDF. They skip that part when
 * soffice is not installed.
 */
#include "texts/DocumentRtf.h"

#include "tests/support/TempHome.h"

#include "PrintQt.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string litFichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// What the box shows of a character, compared after a round trip.
struct Apparence {
    QString texte;
    QString police;
    double points;
    bool gras, italique, souligne, barre;
    // A colour stays invalid when the format sets no brush, so a missing brush and a set one
    // compare unequal.
    QColor couleur, fond;
    // The defaulted comparison includes texte too, which is why apparences overwrites the text in
    // its copy before comparing.
    bool operator==(const Apparence&) const = default;
};

// Walks each block's fragments in order and appends a "<par>" entry after every block. Runs
// therefore never merge across a paragraph end, and two documents must agree on paragraph count as
// well as text.
std::vector<Apparence> apparences(const QTextDocument& doc) {
    std::vector<Apparence> v;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Resolving against the document's default font fills in the family and size a
            // fragment leaves unset, so a run that inherits the default matches one that states
            // it.
            const QFont font = f.font().resolve(doc.defaultFont());
            Apparence a{it.fragment().text(),
                        font.family(),
                        font.pointSizeF(),
                        font.bold(),
                        font.italic(),
                        font.underline(),
                        font.strikeOut(),
                        f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(),
                        f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor()};
            // Neighbouring fragments that look the same are one run.
            if (!v.empty()) {
                // The previous run is copied with the new text so that only the looks are
                // compared. For example, "un " followed by "deux" in the same plain format become
                // one run "un deux".
                Apparence avant = v.back();
                avant.texte = a.texte;
                if (avant == a) {
                    v.back().texte += a.texte;
                    continue;
                }
            }
            v.push_back(a);
        }
        v.push_back({"<par>", {}, 0, false, false, false, false, {}, {}});
    }
    return v;
}

// The run lists must have equal length, because pairing runs by index would otherwise mean
// nothing. Paragraph formats are compared block by block only as far as the shorter document goes.
void compare(const QTextDocument& a, const QTextDocument& b) {
    EXPECT_EQ(a.toPlainText(), b.toPlainText());
    const auto va = apparences(a), vb = apparences(b);
    ASSERT_EQ(va.size(), vb.size());
    for (std::size_t i = 0; i < va.size(); ++i) {
        EXPECT_EQ(va[i].texte, vb[i].texte);
        // Each mismatch reports the run's text so the failing piece can be found.
        EXPECT_EQ(va[i].police, vb[i].police) << va[i].texte.toStdString();
        EXPECT_DOUBLE_EQ(va[i].points, vb[i].points) << va[i].texte.toStdString();
        EXPECT_EQ(va[i].gras, vb[i].gras) << va[i].texte.toStdString();
        EXPECT_EQ(va[i].italique, vb[i].italique) << va[i].texte.toStdString();
        EXPECT_EQ(va[i].souligne, vb[i].souligne) << va[i].texte.toStdString();
        EXPECT_EQ(va[i].barre, vb[i].barre) << va[i].texte.toStdString();
        EXPECT_EQ(va[i].couleur, vb[i].couleur) << va[i].texte.toStdString();
        EXPECT_EQ(va[i].fond, vb[i].fond) << va[i].texte.toStdString();
    }
    for (QTextBlock x = a.begin(), y = b.begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        // Only horizontal alignment is compared; vertical flags are masked off.
        EXPECT_EQ(x.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  y.blockFormat().alignment() & Qt::AlignHorizontal_Mask)
            << x.text().toStdString();
        EXPECT_DOUBLE_EQ(x.blockFormat().leftMargin(), y.blockFormat().leftMargin());
        EXPECT_DOUBLE_EQ(x.blockFormat().textIndent(), y.blockFormat().textIndent());
    }
}

TEST(EcritRtf, AllerRetourDUnDocumentFormate) {
    QTextDocument source;
    num::ChargeRtf(source, litFichier(QStringLiteral(NUM_TEST_DATA "Formats.rtf")));
    const std::string ecrit = num::EcritRtf(source);
    // cp1252 text with escapes only: no byte above 127.
    EXPECT_TRUE(
        std::all_of(ecrit.begin(), ecrit.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
    QTextDocument relu;
    num::ChargeRtf(relu, ecrit);
    compare(source, relu);
    // The picture read back is located through its object replacement character, and its pixel
    // data must come back at 16 by 8.
    const auto img = relu.find(QString(QChar::ObjectReplacementCharacter)).charFormat().toImageFormat();
    EXPECT_EQ(relu.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>().size(),
              QSize(16, 8));
}

// Found by fuzzing: an empty last paragraph was written as a final "\par", which a reader takes for the
// close of the paragraph before it: the document came back one paragraph short.
TEST(EcritRtf, UnDernierParagrapheVideEstRelu) {
    // Two and three paragraph marks after "a" leave empty paragraphs at the end; the third input,
    // which ends in text, checks that the ordinary case still round-trips.
    for (const char* rtf : {"{\\rtf1 a\\par\\par}", "{\\rtf1 a\\par\\par\\par}", "{\\rtf1 a\\par b}"}) {
        QTextDocument source;
        num::ChargeRtf(source, rtf);
        QTextDocument relu;
        num::ChargeRtf(relu, num::EcritRtf(source));
        EXPECT_EQ(relu.toPlainText(), source.toPlainText()) << rtf;
        // Block count is checked apart from the text, so a lost empty paragraph is reported as
        // such.
        EXPECT_EQ(relu.blockCount(), source.blockCount()) << rtf;
    }
}

TEST(EcritRtf, UneSelectionSeulement) {
    QTextDocument source;
    num::ChargeRtf(source, "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green128\\blue0;}"
                           "\\f0 un {\\b deux} {\\cf1\\i trois \\u8364?}\\par quatre}");
    // The range runs from the start of "deux" to two characters into "quatre". It cuts through the
    // bold group, the coloured italic group and the second paragraph.
    const int debut = source.find("deux").selectionStart();
    const int fin = source.find("quatre").selectionStart() + 2;
    QTextDocument relu;
    // Only the selected range is written, yet the output must still carry the formats, the font
    // and the colour it uses, as checked below.
    num::ChargeRtf(relu, num::EcritRtf(source, debut, fin));
    EXPECT_EQ(relu.toPlainText(), QStringLiteral("deux trois \u20ac\nqu"));
    QTextCursor c(&relu);
    // Position 1 puts the cursor after the first character of "deux", and a cursor reports the
    // format of the character before it.
    c.setPosition(1);
    EXPECT_TRUE(c.charFormat().font().bold());
    c.setPosition(relu.find("trois").selectionStart() + 1);
    EXPECT_TRUE(c.charFormat().fontItalic());
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList(), QStringList{"Arial"});
}

// The written file reopens in a word processor with its formatting: a round trip through it keeps
// what our reader sees.
TEST(EcritRtf, RouvertParUnTraitementDeTexte) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "no word processor installed";
    QTextDocument source;
    num::ChargeRtf(source, litFichier(QStringLiteral(NUM_TEST_DATA "Formats.rtf")));
    const QString dossier = QString::fromStdString(numtest::makeTempDir("lo"));
    {
        QFile f(dossier + "ecrit.rtf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string s = num::EcritRtf(source);
        f.write(s.data(), static_cast<qint64>(s.size()));
    }
    // Converted to ODT, then back to RTF by the word processor.
    for (const auto& [vers, fichier] : {std::pair{"odt", "ecrit.rtf"}, std::pair{"rtf", "ecrit.odt"}}) {
        QProcess p;
        p.setWorkingDirectory(dossier + (QString(vers) == "odt" ? "" : "retour"));
        // The folder must exist before the second process starts in it; calling mkpath on both
        // passes does no harm, since it also succeeds when the path already exists.
        QDir().mkpath(dossier + "retour");
        // A user profile under the temporary folder keeps the conversion apart from the user's own
        // profile.
        p.start(soffice, {"--headless", "--norestore", "-env:UserInstallation=file://" + dossier + "profil",
                          "--convert-to", vers, "--outdir",
                          QString(vers) == "odt" ? dossier : dossier + "retour", dossier + fichier});
        // Each conversion may take up to three minutes; a timeout ends the test.
        ASSERT_TRUE(p.waitForFinished(180000));
    }
    const std::string retour = litFichier(dossier + "retour/ecrit.rtf");
    ASSERT_FALSE(retour.empty());
    QTextDocument relu;
    num::ChargeRtf(relu, retour);
    compare(source, relu);
}

// Headings keep their level through the box, and the written file names A4 and the word processors'
// heading styles: a PDF made from it is on A4 and has an outline, whatever the locale's paper.
TEST(EcritRtf, LesTitresEtLeFormatA4ArriventAuTraitementDeTexte) {
    // The first heading uses a cp1252 escape and bold. \plain resets the character format for the
    // second heading. The third paragraph, at outline level 9, must come out as body text.
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\s1\\outlinelevel0\\qc\\b Th\\'e8me natal\\par"
        "\\pard\\s2\\outlinelevel1\\plain Les nombres\\par\\pard\\outlinelevel9 Corps du texte.\\par}";
    QTextDocument source;
    num::ChargeRtf(source, rtf);
    // Empty blocks are skipped, so a trailing empty paragraph adds no level.
    const auto niveaux = [](const QTextDocument& d) {
        std::vector<int> n;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            if (!b.text().isEmpty()) n.push_back(b.blockFormat().headingLevel());
        return n;
    };
    // RTF outline level 0 becomes heading level 1, level 1 becomes 2, and body text is 0.
    ASSERT_EQ(niveaux(source), (std::vector<int>{1, 2, 0}));
    const std::string ecrit = num::EcritRtf(source);
    // The A4 width and height in twips must be written out, so the converter does not fall back on
    // its own default paper.
    EXPECT_NE(ecrit.find("\\paperw11906\\paperh16838"), std::string::npos) << ecrit;
    // The style sheet must declare heading 2 with its outline level, based on and followed by
    // style 0.
    EXPECT_NE(ecrit.find("{\\s2\\outlinelevel1\\sbasedon0\\snext0 heading 2;}"), std::string::npos) << ecrit;
    EXPECT_NE(ecrit.find("\\s1\\outlinelevel0 "), std::string::npos) << ecrit;
    QTextDocument relu;
    num::ChargeRtf(relu, ecrit);
    EXPECT_EQ(niveaux(relu), (std::vector<int>{1, 2, 0}));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "no word processor installed";
    const QString dossier = QString::fromStdString(numtest::makeTempDir("lo"));
    {
        QFile f(dossier + "export.rtf");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ecrit.data(), static_cast<qint64>(ecrit.size()));
    }
    QProcess p;
    // The locale is changed only for the converter, so an A4 page in the PDF can come only from
    // the file.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")); // a locale whose paper is not A4
    p.setProcessEnvironment(env);
    p.start(soffice, {"--headless", "--norestore", "-env:UserInstallation=file://" + dossier + "profil",
                      "--convert-to", "pdf", "--outdir", dossier, dossier + "export.rtf"});
    ASSERT_TRUE(p.waitForFinished(180000));
    const std::string pdf = litFichier(dossier + "export.pdf");
    ASSERT_FALSE(pdf.empty());
    // /Outlines in the PDF means the headings became a document outline.
    EXPECT_NE(pdf.find("/Outlines"), std::string::npos);
    QProcess info;
    // pdfinfo prints the page size and, for a recognised size, its name in brackets.
    info.start(QStringLiteral("pdfinfo"), {dossier + "export.pdf"});
    ASSERT_TRUE(info.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
}

} // namespace
