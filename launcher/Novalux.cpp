/*
 * Builds the launcher's title window and its icon, which is drawn at run time rather than loaded
 * from a file.
 */
#include "Novalux.h"

#include "launcher/Lanceur.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

Novalux::Novalux(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Novalux"));
    setWindowTitle(QString::fromUtf8(Lanceur::Titre));
    // A plain framed window: caption and close button, no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setAutoFillBackground(true);
    // main maps this font to Liberation Sans.
    QFont police(QStringLiteral("MS Sans Serif"));
    police.setPointSizeF(8.25);
    police.setBold(true);
    setFont(police);
    setWindowIcon(icone());
    // Designed size, in pixels at 15 twips each; the window opens maximized anyway.
    setGeometry(4455 / 15, 3105 / 15, 4815 / 15, 1695 / 15);
}

QIcon Novalux::icone() {
    QIcon icone;
    // One picture per size is added, so the icon can pick the nearest one for each use.
    for (int taille : {16, 32, 48, 64}) {
        QPixmap image(taille, taille);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x2a, 0x5c));
        // The half-pixel inset keeps the antialiased edge inside the picture.
        p.drawEllipse(QRectF(0.5, 0.5, taille - 1.0, taille - 1.0));
        QFont police(QStringLiteral("Liberation Serif"));
        // The digit is three quarters of the size in integer pixels: 48 gives 36, 16 gives 12.
        police.setPixelSize(taille * 3 / 4);
        police.setBold(true);
        p.setFont(police);
        p.setPen(QColor(0xe8, 0xc5, 0x47));
        p.drawText(QRect(0, 0, taille, taille), Qt::AlignCenter, QStringLiteral("9"));
        // Painting is ended before the picture is added to the icon.
        p.end();
        icone.addPixmap(image);
    }
    return icone;
}
