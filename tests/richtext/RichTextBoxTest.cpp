/*
 * Exercises num::RichTextBox on the Formats.rtf sample, which the fixture reloads before every
 * test. It covers loading RTF or plain text, caret and selection with their underline state,
 * case-blind search, export of the selection as RTF, placement in twips, and the order of the
 * mouse signals. Plain-text cases go through ecrit, which writes bytes into a new folder under the
 * temporary home and returns the path.
 */
#include "windows/RichTextBox.h"

#include "PrintQt.h"
#include "tests/support/TempHome.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// Each call makes its own folder, so tests can reuse a file name without meeting an earlier file.
QString ecrit(const QString& nom, const QByteArray& contenu) {
    const QString chemin = QString::fromStdString(numtest::makeTempDir("box")) + nom;
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(contenu);
    return chemin;
}

class Boite : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(boite.LoadFile(QStringLiteral(NUM_TEST_DATA "Formats.rtf"))); }
    num::RichTextBox boite;
};

TEST_F(Boite, ChargeRtfOuTexteSimple) {
    EXPECT_TRUE(boite.Text().startsWith(QStringLiteral("Le\u00e7on n\u00b0 1")));
    EXPECT_EQ(boite.TextLength(), boite.Text().size());
    EXPECT_EQ(boite.SelStart(), 0);

    // The bytes are CP1252 (0xE9 is é) with CRLF ends, and a "{\rtf}" that is not at the start
    // does not make the file RTF; the box shows it as text with bare \n ends, while valid UTF-8
    // bytes are read as UTF-8.
    ASSERT_TRUE(boite.LoadFile(ecrit("Mots.Txt", "caf\xe9\r\n{\\rtf} n'est pas en t\xeate\r\n")));
    EXPECT_EQ(boite.Text(), QStringLiteral("caf\u00e9\n{\\rtf} n'est pas en t\u00eate\n"));
    ASSERT_TRUE(boite.LoadFile(ecrit("utf8.txt", "caf\xc3\xa9")));
    EXPECT_EQ(boite.Text(), QStringLiteral("caf\u00e9"));

    // A failed load returns false and leaves the previous text in place.
    EXPECT_FALSE(boite.LoadFile(QStringLiteral("/nulle/part.rtf")));
    EXPECT_EQ(boite.Text(), QStringLiteral("caf\u00e9"));
}

TEST_F(Boite, Selection) {
    const int p = boite.Text().indexOf("italique");
    boite.SetSelStart(p);
    boite.SetSelLength(8);
    EXPECT_EQ(boite.SelStart(), p);
    EXPECT_EQ(boite.SelLength(), 8);
    EXPECT_EQ(boite.SelText(), "italique");
    EXPECT_FALSE(boite.SelUnderline());

    // Two characters into the underlined word: one character is wholly underlined, while twelve
    // spill past it into mixed text.
    boite.SetSelStart(boite.Text().indexOf(QStringLiteral("soulign")) + 2);
    EXPECT_EQ(boite.SelLength(), 0); // a start alone places the caret
    boite.SetSelLength(1);
    EXPECT_TRUE(boite.SelUnderline());
    boite.SetSelLength(12); // runs past the underlined word
    EXPECT_FALSE(boite.SelUnderline());

    // A start beyond the end is clamped to TextLength.
    boite.SetSelStart(boite.TextLength() + 50);
    EXPECT_EQ(boite.SelStart(), boite.TextLength());
}

TEST_F(Boite, RechercheSansCasse) {
    const int p = boite.Text().indexOf("italique");
    EXPECT_EQ(boite.Find("ITALIQUE", 0), p);
    EXPECT_EQ(boite.SelStart(), p);
    EXPECT_EQ(boite.SelLength(), 8);
    // Search from p finds the next match at or after p, ignoring capitals and accents, so
    // "SoulignÉ" meets "soulign".
    EXPECT_EQ(boite.Find(QStringLiteral("Soulign\u00c9"), p),
              boite.Text().indexOf(QStringLiteral("soulign")));

    boite.SetSelStart(3);
    boite.SetSelLength(2);
    // A miss returns -1 and keeps the selection at 3 and 2; starting one past the match shows
    // there is no later "italique".
    EXPECT_EQ(boite.Find("italique", p + 1), -1);
    EXPECT_EQ(boite.Find("introuvable", 0), -1);
    EXPECT_EQ(boite.SelStart(), 3);
    EXPECT_EQ(boite.SelLength(), 2);
}

TEST_F(Boite, LaSelectionEnRtfRouvreLeMemeDocument) {
    boite.SetSelStart(0);
    boite.SetSelLength(boite.TextLength());
    // With the whole text selected, SelRTF is a full document that a second box must read back
    // with the same text and, word by word, the same weight, colour, families and size.
    const std::string rtf = boite.SelRTF();
    num::RichTextBox autre;
    ASSERT_TRUE(autre.LoadFile(ecrit("Temp.Rtf", QByteArray::fromStdString(rtf))));
    EXPECT_EQ(autre.Text(), boite.Text());
    for (const char* mot : {"gras", "italique", "rouge", "bleu 14", "Police fixe"}) {
        autre.Find(mot, 0);
        boite.Find(mot, 0);
        EXPECT_EQ(autre.textCursor().charFormat().font().bold(),
                  boite.textCursor().charFormat().font().bold());
        EXPECT_EQ(autre.textCursor().charFormat().foreground(), boite.textCursor().charFormat().foreground());
        EXPECT_EQ(autre.textCursor().charFormat().fontFamilies(),
                  boite.textCursor().charFormat().fontFamilies());
        EXPECT_EQ(autre.textCursor().charFormat().fontPointSize(),
                  boite.textCursor().charFormat().fontPointSize());
    }
}

TEST_F(Boite, PositionTaillesEtBulle) {
    QWidget parent;
    // Left and Top are measured against a parent; the box is detached at the end so that the stack
    // parent does not delete the fixture's member.
    boite.setParent(&parent);
    // 1440 twips make an inch, so a width of 2880 gives logicalDpiX*2 pixels; the tolerance of 15
    // twips is one pixel at 96 DPI.
    boite.Move(1440, 720, 2880, 1440);
    EXPECT_NEAR(boite.Left(), 1440, 15);
    EXPECT_NEAR(boite.Top(), 720, 15);
    EXPECT_NEAR(boite.Width(), 2880, 15);
    EXPECT_NEAR(boite.Height(), 1440, 15);
    EXPECT_EQ(boite.width(), boite.logicalDpiX() * 2);
    boite.SetToolTipText("Nombre / d\u00e9finition");
    EXPECT_EQ(boite.ToolTipText(), "Nombre / d\u00e9finition");
    boite.setParent(nullptr);
}

TEST_F(Boite, LeClicVientApresLeDeplacementDuCurseur) {
    boite.resize(600, 400);
    boite.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&boite));
    // The point is 30 pixels right of the start of block 1; the ASSERT_GT stops a caret left at 0
    // from passing.
    const QRect r = boite.cursorRect(QTextCursor(boite.document()->findBlockByNumber(1)));
    const QPoint point = r.center() + QPoint(30, 0);
    const int attendu = boite.cursorForPosition(point).position();
    ASSERT_GT(attendu, 0);

    int positionAuClic = -1;
    // Reading SelStart when Click fires shows that the caret moved first; MouseDown carries the
    // button as its first argument, once per press.
    QObject::connect(&boite, &num::RichTextBox::Click, [&] { positionAuClic = boite.SelStart(); });
    QSignalSpy appuis(&boite, &num::RichTextBox::MouseDown);
    QTest::mouseClick(boite.viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(positionAuClic, attendu);
    QTest::mouseClick(boite.viewport(), Qt::RightButton, {}, point);
    ASSERT_EQ(appuis.count(), 2);
    EXPECT_EQ(appuis.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(appuis.at(1).at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

} // namespace
