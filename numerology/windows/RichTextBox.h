#pragma once

#include <QTextEdit>
#include <string>

namespace num {

// The rich-text box of the interpretation and course windows: a read-only text view with the
// operations those windows rely on. Positions are character indexes from 0, as the cursor counts them
// (a paragraph end or a picture is one character).
class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Replaces the content with the file: RTF with its formatting, or plain text. False when the file
    // cannot be read (the content is then left as it was).
    bool LoadFile(const QString& chemin);

    QString Text() const;
    int TextLength() const;

    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int debut); // keeps no selection: places the caret
    void SetSelLength(int longueur);
    QString SelText() const;
    // A complete RTF document of the selection (cp1252 with escapes).
    std::string SelRTF() const;
    // True when every character of the selection (or the one before the caret) is underlined.
    bool SelUnderline() const;

    // Looks for `texte` from position `debut`, ignoring case. Selects it and returns its position, or
    // returns -1 and leaves the selection as it was.
    int Find(const QString& texte, int debut = 0);

    void SetToolTipText(const QString& texte) { setToolTip(texte); }
    QString ToolTipText() const { return toolTip(); }

    // Position and size in twips, relative to the parent.
    void Move(int gauche, int haut, int largeur, int hauteur);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;

signals:
    // After the caret has moved to the clicked character.
    void Click();
    void MouseDown(Qt::MouseButton bouton, Qt::KeyboardModifiers touches, QPoint position);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int versPixels(int twips, bool horizontal) const;
    int versTwips(int pixels, bool horizontal) const;
    bool m_pression = false;
};

} // namespace num
