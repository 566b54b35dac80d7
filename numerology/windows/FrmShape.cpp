/*
 * Shows progress in a small always-on-top tool window. Avance widens a grey frame with a navy
 * border to a fraction of the window's width. A centred label is created but starts hidden.
 */
#include "windows/FrmShape.h"

#include "windows/PrepareDialogue.h"

#include <QFrame>
#include <QLabel>

namespace num {

FrmShape::FrmShape(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmShape"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(Twips(3510), Twips(285));
    move(Twips(1290), Twips(1635));
    m_shape1 = new QFrame(this);
    m_shape1->setObjectName(QStringLiteral("Shape1"));
    m_shape1->setGeometry(Twips(0, 0, 372, 252));
    m_shape1->setStyleSheet(
        QStringLiteral("QFrame#Shape1 { background-color: #C0C0C0; border: 1px solid #000080; }"));
    m_lib = new QLabel(this);
    m_lib->setObjectName(QStringLiteral("Lib"));
    m_lib->setGeometry(Twips(135, 0, 3255, 255));
    m_lib->setAlignment(Qt::AlignCenter);
    m_lib->setAttribute(Qt::WA_TranslucentBackground);
    m_lib->hide();
}

void FrmShape::Avance(double fraction) {
    // A negative or NaN fraction becomes 0, and anything above 1 becomes 1. For example, 0.25
    // makes the frame a quarter of the window's width.
    if (!(fraction > 0)) fraction = 0;
    if (fraction > 1) fraction = 1;
    m_shape1->resize(static_cast<int>(width() * fraction), m_shape1->height());
    // repaint draws at once instead of waiting for the event loop, so progress shows even while a
    // long task holds the thread.
    repaint();
}

} // namespace num
