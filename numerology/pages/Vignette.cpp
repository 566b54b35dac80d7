/*
 * Draws a square card thumbnail straight into an image at the requested size. All geometry is
 * given as fractions of the side. The layout switches at 192 pixels: smaller cards give the whole
 * lower area to a larger Chemin de Vie, while larger ones split it for Expression and Intime below
 * a rule.
 */
#include "pages/Vignette.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace num {
namespace {

QFont police(double pixels, bool gras) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Pixel sizes are rounded to the nearest whole pixel and are never below 1.
    f.setPixelSize(std::max(1, static_cast<int>(pixels + 0.5)));
    f.setBold(gras);
    return f;
}

// One line of text centred in its box, shortened with an ellipsis rather than cut.
void ligne(QPainter& p, const QRectF& boite, const QString& texte, const QFont& f) {
    p.setFont(f);
    // The box width is truncated to whole pixels for the elision measure.
    const QString court = QFontMetrics(f).elidedText(texte, Qt::ElideRight, static_cast<int>(boite.width()));
    p.drawText(boite, Qt::AlignCenter, court);
}

} // namespace

QImage DessineVignette(const ContenuVignette& c, int taille) {
    const double s = taille;
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor bleu(0x1c, 0x3a, 0x6e), rouge(0xa0, 0x1c, 0x1c), gris(0x50, 0x50, 0x50);
    // The border scales with the side: 2 pixels at 256, clamped to 1 below 128. The card is inset
    // by half the border so the stroke stays inside the image.
    const double bord = std::max(1.0, s / 128);
    const QRectF carte(bord / 2, bord / 2, s - bord, s - bord);
    QPainterPath forme;
    forme.addRoundedRect(carte, s * 0.05, s * 0.05);
    p.fillPath(forme, Qt::white);
    // The band of the name.
    p.save();
    // The blue band is clipped to the rounded shape so its top corners stay rounded; save and
    // restore drop the clip afterwards.
    p.setClipPath(forme);
    p.fillRect(QRectF(0, 0, s, s * 0.28), bleu);
    p.restore();
    p.setPen(QPen(bleu, bord));
    p.drawPath(forme);

    const double marge = s * 0.05;
    const double largeur = s - 2 * marge;
    const bool detail = taille >= 192;
    p.setPen(Qt::white);
    const QString nom = QString::fromStdString(c.nom);
    const QString prenom = QString::fromStdString(c.prenom);
    // Without a given name, the surname alone is centred in the whole band with a larger font.
    if (prenom.isEmpty()) {
        ligne(p, QRectF(marge, 0, largeur, s * 0.28), nom, police(s * 0.12, true));
    } else {
        ligne(p, QRectF(marge, s * 0.02, largeur, s * 0.14), nom, police(s * 0.115, true));
        ligne(p, QRectF(marge, s * 0.15, largeur, s * 0.11), prenom, police(s * (detail ? 0.085 : 0.095), false));
    }

    p.setPen(gris);
    ligne(p, QRectF(marge, s * 0.29, largeur, s * 0.09), QStringLiteral("Chemin de Vie"),
          police(s * (detail ? 0.07 : 0.085), false));
    p.setPen(rouge);
    const QRectF zoneCv = detail ? QRectF(marge, s * 0.37, largeur, s * 0.36) : QRectF(marge, s * 0.37, largeur, s * 0.60);
    // A 64-pixel thumbnail draws the number at 32 pixels in a zone 38 pixels tall; a 256-pixel one
    // draws it at 84 pixels.
    ligne(p, zoneCv, QString::number(c.cv), police(s * (detail ? 0.33 : 0.50), true));

    if (detail) {
        p.setPen(QPen(QColor(0xc8, 0xc8, 0xc8), bord));
        p.drawLine(QPointF(marge, s * 0.745), QPointF(s - marge, s * 0.745));
        const double demi = largeur / 2;
        const std::pair<const char*, int> nombres[] = {{"Expression", c.expression}, {"Intime", c.intime}};
        for (int k = 0; k < 2; ++k) {
            const double x = marge + k * demi;
            p.setPen(gris);
            ligne(p, QRectF(x, s * 0.76, demi, s * 0.08), QString::fromUtf8(nombres[k].first),
                  police(s * 0.066, false));
            p.setPen(bleu);
            ligne(p, QRectF(x, s * 0.835, demi, s * 0.13), QString::number(nombres[k].second),
                  police(s * 0.115, true));
        }
    }
    p.end();
    return image;
}

} // namespace num
