/*
 * Read-only rich-text box on QTextEdit, with the operations its windows use: loading a file,
 * reading and setting the selection by character index, exporting it as text or RTF, finding text,
 * and placing the box in twips. Selection setters clamp to TextLength, which leaves out the final
 * paragraph mark. Mouse events go to QTextEdit first and then become MouseDown and Click signals;
 * m_pression pairs each release with a press made on this box.
 */
#include "windows/RichTextBox.h"

#include "texts/DocumentRtf.h"

#include <QMouseEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>

namespace num {

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    // Selection and keyboard navigation stay possible in a read-only box.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse);
    setAcceptRichText(true);
    // The texts carry a printed page's colours (dark blue headings, black text where none is given): the
    // box keeps a light page whatever the desktop's theme, as the study pages do.
    QPalette page = palette();
    for (const QPalette::ColorGroup groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        page.setColor(groupe, QPalette::Base, Qt::white);
        // Disabled text is grey on the white page, so it stays readable but looks different.
        page.setColor(groupe, QPalette::Text, groupe == QPalette::Disabled ? QColor(0x6d, 0x6d, 0x6d) : Qt::black);
    }
    setPalette(page);
}

bool RichTextBox::LoadFile(const QString& chemin) {
    // Nothing is changed when the file cannot be opened.
    if (!ChargeFichierTexte(*document(), chemin)) return false;
    // Shows the top of the new content.
    moveCursor(QTextCursor::Start);
    return true;
}

QString RichTextBox::Text() const {
    return document()->toPlainText();
}

int RichTextBox::TextLength() const {
    // characterCount includes a final paragraph separator that the cursor cannot pass, so an empty
    // document has length 0.
    return document()->characterCount() - 1;
}

int RichTextBox::SelStart() const {
    return textCursor().selectionStart();
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    // Never negative, whichever way the selection was dragged.
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::SetSelStart(int debut) {
    QTextCursor c = textCursor();
    // Without KeepAnchor both ends move, so any selection is dropped.
    c.setPosition(std::clamp(debut, 0, TextLength()));
    setTextCursor(c);
}

void RichTextBox::SetSelLength(int longueur) {
    QTextCursor c = textCursor();
    const int debut = c.selectionStart();
    c.setPosition(debut);
    // The anchor goes to the current start and the end is clamped. For example, start 10 and
    // length 5 in a 12-character text selects 10 to 12; a negative length selects nothing.
    c.setPosition(std::clamp(debut + std::max(longueur, 0), 0, TextLength()), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    QString s = textCursor().selectedText();
    // selectedText marks breaks with Unicode paragraph and line separators; both become plain
    // newlines.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

std::string RichTextBox::SelRTF() const {
    const QTextCursor c = textCursor();
    return EcritRtf(*document(), c.selectionStart(), c.selectionEnd());
}

bool RichTextBox::SelUnderline() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) return c.charFormat().fontUnderline();
    // Checks one character at a time, because a whole selection's format is only its last
    // character's.
    for (int p = c.selectionStart(); p < c.selectionEnd(); ++p) {
        QTextCursor un(document());
        un.setPosition(p);
        un.setPosition(p + 1, QTextCursor::KeepAnchor);
        // The format of a cursor with a selection is the one of its last character.
        if (!un.charFormat().fontUnderline()) return false;
    }
    return true;
}

int RichTextBox::Find(const QString& texte, int debut) {
    if (texte.isEmpty() || debut < 0) return -1;
    // A start past the end is moved back to the end. find without flags ignores case.
    const QTextCursor trouve = document()->find(texte, std::min(debut, TextLength()));
    if (trouve.isNull()) return -1;
    setTextCursor(trouve);
    return trouve.selectionStart();
}

int RichTextBox::versPixels(int twips, bool horizontal) const {
    const int dpi = horizontal ? logicalDpiX() : logicalDpiY();
    // 1440 twips to the inch: at 96 dpi, 1440 twips is 96 pixels.
    return static_cast<int>(std::lround(twips * static_cast<double>(dpi) / 1440.0));
}

int RichTextBox::versTwips(int pixels, bool horizontal) const {
    const int dpi = horizontal ? logicalDpiX() : logicalDpiY();
    // With no DPI reported, uses 15 twips per pixel, the same ratio as 96 dpi.
    return dpi > 0 ? static_cast<int>(std::lround(pixels * 1440.0 / dpi)) : pixels * 15;
}

void RichTextBox::Move(int gauche, int haut, int largeur, int hauteur) {
    // Negative sizes become zero; positions may be negative.
    setGeometry(versPixels(gauche, true), versPixels(haut, false), versPixels(std::max(largeur, 0), true),
                versPixels(std::max(hauteur, 0), false));
}

int RichTextBox::Left() const {
    return versTwips(x(), true);
}
int RichTextBox::Top() const {
    return versTwips(y(), false);
}
int RichTextBox::Width() const {
    return versTwips(width(), true);
}
int RichTextBox::Height() const {
    return versTwips(height(), false);
}

void RichTextBox::mousePressEvent(QMouseEvent* e) {
    QTextEdit::mousePressEvent(e); // moves the caret first
    m_pression = true;
    emit MouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void RichTextBox::mouseReleaseEvent(QMouseEvent* e) {
    QTextEdit::mouseReleaseEvent(e);
    // Only a left-button release that follows a press on this box emits Click.
    if (m_pression && e->button() == Qt::LeftButton) emit Click();
    m_pression = false;
}

} // namespace num
