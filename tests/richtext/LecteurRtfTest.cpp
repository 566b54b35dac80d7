/*
 * Checks the RTF reader on a fixture file and on small inline documents. The checks cover
 * character and paragraph formats, text, pictures, tab stops, code pages, Unicode escapes and
 * skipped destinations. formatDe and blocDe find a piece of text and return the format found
 * there, and Fixture loads Formats.rtf before each of its tests. The last test feeds broken,
 * deeply nested and random input and mostly requires only that reading returns.
 */
#include "texts/LecteurRtf.h"
#include "texts/DocumentRtf.h"

#include "PrintQt.h"
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <gtest/gtest.h>
#include <random>

namespace {

// Reads raw bytes; an unreadable file gives an empty string, which the fixture then rejects.
std::string litFichier(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Format of the first character of `texte` in the document.
QTextCharFormat formatDe(const QTextDocument& doc, const QString& texte) {
    // Matching is case sensitive. A missing text records a failure and returns an empty format, so
    // the remaining checks still run.
    const QTextCursor c = doc.find(texte, 0, QTextDocument::FindCaseSensitively);
    if (c.isNull()) {
        ADD_FAILURE() << "absent: " << texte.toStdString();
        return {};
    }
    // A cursor needs a non-const document, but this one only reads. It is placed one past the
    // match's start because a cursor reports the format of the character before it.
    QTextCursor un(const_cast<QTextDocument*>(&doc));
    un.setPosition(c.selectionStart() + 1);
    return un.charFormat();
}

QTextBlockFormat blocDe(const QTextDocument& doc, const QString& texte) {
    // Returns the block format of the paragraph that holds the first case-sensitive match.
    return doc.find(texte, 0, QTextDocument::FindCaseSensitively).blockFormat();
}

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Reading happens in SetUp; an empty file stops each test before its checks.
        rtf = litFichier(QStringLiteral(NUM_TEST_DATA "Formats.rtf"));
        ASSERT_FALSE(rtf.empty());
        num::ChargeRtf(doc, rtf);
    }
    std::string rtf;
    QTextDocument doc;
};

// The fixture was written by a word processor from Formats.fodt.
TEST_F(Fixture, FormatsDeCaracteres) {
    EXPECT_TRUE(formatDe(doc, "gras").font().bold());
    EXPECT_FALSE(formatDe(doc, "Texte normal").font().bold());
    EXPECT_TRUE(formatDe(doc, "italique").fontItalic());
    EXPECT_TRUE(formatDe(doc, QStringLiteral("soulign\u00e9")).fontUnderline());
    EXPECT_FALSE(formatDe(doc, "italique").fontUnderline());
    EXPECT_TRUE(formatDe(doc, QStringLiteral("barr\u00e9")).fontStrikeOut());
    EXPECT_EQ(formatDe(doc, "rouge").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatDe(doc, "bleu 14").foreground().color(), QColor(0, 0, 255));
    EXPECT_DOUBLE_EQ(formatDe(doc, "bleu 14").fontPointSize(), 14);
    EXPECT_DOUBLE_EQ(formatDe(doc, "rouge").fontPointSize(), 12);
    EXPECT_EQ(formatDe(doc, QStringLiteral("surlign\u00e9")).background().color(), QColor(255, 255, 0));
    EXPECT_EQ(formatDe(doc, "Police fixe").fontFamilies().toStringList(), QStringList{"Liberation Mono"});
    EXPECT_EQ(formatDe(doc, "Texte normal").fontFamilies().toStringList(), QStringList{"Liberation Serif"});
    const QTextCharFormat titre = formatDe(doc, QStringLiteral("Le\u00e7on"));
    EXPECT_EQ(titre.fontFamilies().toStringList(), QStringList{"Liberation Sans"});
    EXPECT_TRUE(titre.font().bold());
    EXPECT_DOUBLE_EQ(titre.fontPointSize(), 18);
}

TEST_F(Fixture, TexteEtParagraphes) {
    // Plain text turns both paragraph ends and line separators into '\n', so these indices count
    // lines rather than paragraphs.
    const QStringList lignes = doc.toPlainText().split('\n');
    ASSERT_GE(lignes.size(), 10);
    EXPECT_EQ(lignes[0], QStringLiteral("Le\u00e7on n\u00b0 1 : les nombres"));
    EXPECT_EQ(lignes[3],
              QStringLiteral("Accents : \u00e0\u00e2\u00e4\u00e7\u00e9\u00e8\u00ea\u00eb\u00ee\u00ef"
                             "\u00f4\u00f6\u00f9\u00fb\u00fc\u00ff \u00c0\u00c9\u00c8\u00c7 \u0153 "
                             "\u0152 \u20ac \u00ab guillemets \u00bb \u2014 tiret."));
    // The line break inside a paragraph is a line separator, shown as a line end in plain text.
    EXPECT_EQ(lignes[4], QStringLiteral("Police fixe\tapr\u00e8s tabulation"));
    EXPECT_EQ(lignes[5], QStringLiteral("seconde ligne."));
    EXPECT_EQ(doc.find("seconde").block().text(),
              QStringLiteral("Police fixe\tapr\u00e8s tabulation\u2028seconde ligne."));
    EXPECT_EQ(lignes[8], QStringLiteral("Nombre\tSens"));
    EXPECT_EQ(lignes[9], QStringLiteral("1\tD\u00e9but"));

    EXPECT_EQ(blocDe(doc, QStringLiteral("Le\u00e7on")).alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(blocDe(doc, QStringLiteral("\u00c0 droite")).alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    const QTextBlockFormat retrait = blocDe(doc, "Paragraphe en retrait");
    EXPECT_EQ(retrait.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    // The reader turns twips into pixels by dividing by 15: 720 / 15 = 48 and -360 / 15 = -24. The
    // 142 twips of space after the title likewise give 142 / 15.
    EXPECT_DOUBLE_EQ(retrait.leftMargin(), 48);  // 720 twips
    EXPECT_DOUBLE_EQ(retrait.textIndent(), -24); // -360 twips
    EXPECT_DOUBLE_EQ(blocDe(doc, QStringLiteral("Le\u00e7on")).bottomMargin(), 142 / 15.0);
}

TEST_F(Fixture, ImagePngGardeeEtMetafichierIgnore) {
    int images = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++images;
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                // The expected width is 240 × 3.77 / 15, about 60.3, within 0.1.
                EXPECT_NEAR(f.width(), 240 * 3.77 / 15, 0.1); // goal size times scale
                const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
                EXPECT_EQ(img.size(), QSize(16, 8));
                // Checking a pixel colour shows the PNG data was decoded, not just sized.
                EXPECT_EQ(img.pixelColor(3, 3), QColor(200, 30, 40));
            }
    EXPECT_EQ(images, 1); // the metafile copy of the same picture is not shown
    // The picture sits in the text as one object replacement character.
    EXPECT_TRUE(doc.toPlainText().endsWith(QStringLiteral("Image : \ufffc fin.")));
}

// A bullet list item: the tab after the bullet goes to the stop the paragraph sets, not to a default
// stop far into the line; the writer keeps the stop.
TEST(LecteurRtf, TaquetsDeTabulation) {
    QTextDocument doc;
    // \li568 with \fi-284 starts the bullet at 284 twips and the text at 568, where \tx568 sets
    // the only stop.
    num::ChargeRtf(doc, "{\\rtf1\\ansi\\pard\\fi-284\\li568\\tx568 \\'95\\tab puce\\par\\pard sans\\par}");
    const QList<QTextOption::Tab> taquets = blocDe(doc, QStringLiteral("puce")).tabPositions();
    ASSERT_EQ(taquets.size(), 1);
    // 568 twips at 15 per pixel is about 37.87.
    EXPECT_NEAR(taquets[0].position, 568 / 15.0, 0.01);
    EXPECT_TRUE(blocDe(doc, QStringLiteral("sans")).tabPositions().isEmpty()) << "\\pard resets the stops";

    QTextDocument copie;
    // Written and read again, the paragraph must still have exactly one stop.
    num::ChargeRtf(copie, num::EcritRtf(doc));
    EXPECT_EQ(blocDe(copie, QStringLiteral("puce")).tabPositions().size(), 1);
}

TEST(LecteurRtf, CodePagesUnicodeEtDestinations) {
    struct Cas {
        const char* rtf;
        const char* attendu; // UTF-8
    };
    const Cas cas[] = {
        {"{\\rtf1\\ansi caf\\'e9 \\'80}", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}", "\xD0\x94\xD0\xB0"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset238 X;}}\\f1 \\'9a}", "\xC5\xA1"},
        {"{\\rtf1\\uc1 a\\u8364?b\\uc2\\u-3913xyc}", "a\xE2\x82\xAC"
                                                     "b\xEF\x82\xB7"
                                                     "c"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\xF0\x9F\x98\x80"},
        {"{\\rtf1 a{\\*\\unknown hidden}b{\\info{\\title t}}c{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt "
         "d}}}",
         "abcd"},
        {"{\\rtf1 x\\v cache\\v0 y\\~z\\emdash\\{\\}\\\\}", "xy\xC2\xA0z\xE2\x80\x94{}\\"},
        {"{\\rtf1 a\\par b\\line c}", "a\nb\xE2\x80\xA8"
                                      "c"},
        {"{\\rtf1 avant} apres", "avant"},
        // Found by fuzzing: a control character given by \u reached the document, and the writer could not
        // give it back. Controls are no text, however they are written.
        {"{\\rtf1 pre\\u2?mi\\u0 Xer\\'02s\\u9?t}", "premiers\tt"},
    };
    for (const Cas& c : cas) {
        QTextDocument doc;
        num::ChargeRtf(doc, c.rtf);
        QString texte;
        // Blocks are joined with '\n' by hand, so a line separator inside a block stays distinct
        // from a paragraph end.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            texte += (b == doc.begin() ? "" : "\n") + b.text();
        EXPECT_EQ(texte.toStdString(), c.attendu) << c.rtf;
    }
}

TEST(LecteurRtf, EntreesMalFormeesNeBloquentPas) {
    // The literal holds embedded NUL bytes; it is turned into a string with sizeof so they are
    // kept instead of ending the text early.
    static const char Binaire[] = "{\\rtf1 \0\x01\xff\\\0 a}";
    std::string profond = "{\\rtf1 ";
    // Ten thousand nested groups surround x; read again below, the whole must still give "xy".
    profond += std::string(10000, '{') + "x" + std::string(10000, '}') + "y}";
    // These inputs cover unclosed and extra braces, huge and negative numbers, cut-off hex
    // escapes, an oversized \bin count, bad picture data, out-of-range table indices, an overlong
    // control word, raw binary, a lone backslash and empty input. Only returning is required.
    const std::string cas[] = {
        profond,
        "{\\rtf1 {{{ ouvert",
        "{\\rtf1 }}}}} ferme}",
        "{\\rtf1 \\fs99999999999999999999 a\\li-99999999999 b\\uc99999999999\\u99999999999 c}",
        "{\\rtf1 \\'zz\\'4 \\'",
        "{\\rtf1 \\bin999999999 abc}",
        "{\\rtf1 {\\pict\\pngblip\\bin5 abc",
        "{\\rtf1 {\\pict\\pngblip 89504e47zz0d0a}x}",
        "{\\rtf1 {\\colortbl\\red999\\green-5;}\\cf99999 \\highlight-3 a}",
        "{\\rtf1 {\\fonttbl{\\f99999999999 ;}}\\f99999999999 \\deff-4 a}",
        "{\\rtf1 \\abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz123456789012345 a}",
        std::string(Binaire, sizeof Binaire - 1),
        "\\",
        "",
    };
    for (const std::string& rtf : cas) {
        QTextDocument doc;
        num::ChargeRtf(doc, rtf);
    }
    QTextDocument doc;
    num::ChargeRtf(doc, profond);
    EXPECT_EQ(doc.toPlainText(), "xy");

    // Random bytes, and a real file with bytes changed at random.
    std::mt19937 alea(2024);
    const std::string base = litFichier(QStringLiteral(NUM_TEST_DATA "Formats.rtf"));
    std::uniform_int_distribution<int> octet(0, 255);
    for (int i = 0; i < 300; ++i) {
        // Odd rounds append 2000 random bytes after an RTF header. Even rounds replace 40 bytes of
        // the fixture with characters drawn from the 23 listed, which are RTF syntax characters
        // and hex digits; modulo 23 never reaches the literal's terminating NUL.
        std::string s = i % 2 ? "{\\rtf1 " : base;
        if (i % 2) {
            for (int n = 0; n < 2000; ++n)
                s += static_cast<char>(octet(alea));
        } else {
            for (int n = 0; n < 40; ++n)
                s[alea() % s.size()] = "{}\\'0123456789abcdef-x "[alea() % 23];
        }
        QTextDocument d;
        num::ChargeRtf(d, s);
    }
}

} // namespace
