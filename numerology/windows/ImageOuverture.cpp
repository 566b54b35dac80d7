/*
 * Clears an image to a background colour and scatters randomly styled digits over a zone of it,
 * returning a record of each digit drawn. dessine paints straight onto the image through one
 * painter and takes every random choice from the supplied aleatoire function in a fixed order, so
 * a generator that repeats its values repeats the picture. couleurPalette turns palette indices
 * into colours, both for drawing and for the test that rejects a colour.
 */
#include "ImageOuverture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <array>

namespace num {

QColor ImageOuverture::couleurPalette(int c) {
    static constexpr std::array<QRgb, 16> palette = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    // Masking with 15 keeps any int inside the 16 entries, negative ones included: 17 gives entry
    // 1 and -1 gives entry 15.
    return QColor::fromRgb(palette[static_cast<size_t>(c & 15)]);
}

std::vector<ImageOuverture::Chiffre> ImageOuverture::dessine(QImage& image, QSize zone, const QColor& fond,
                                                             const std::function<double()>& aleatoire) {
    std::vector<Chiffre> dessines;
    image.fill(fond);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double largeur = zone.width();
    const double hauteur = zone.height();
    // An attempt whose colour is rejected draws nothing and uses only one random value, so fewer
    // than Essais digits can come back.
    for (int essai = 0; essai < Essais; ++essai) {
        Chiffre ch;
        // Rounding 14 times the value gives 1 to 15: 0.0 gives 1, and 0.99 gives 1 + 14 = 15.
        // Entry 0 is never chosen.
        ch.couleur = 1 + static_cast<int>(aleatoire() * 14 + 0.5);
        const QColor couleur = couleurPalette(ch.couleur);
        // Grey and silver are left out, and so is the colour of the background.
        if (ch.couleur == 7 || ch.couleur == 8 || couleur.rgb() == fond.rgb()) continue;
        ch.police = aleatoire() < 0.5 ? QStringLiteral("Arial") : QStringLiteral("Times New Roman");
        // Sizes run from 7 up to just under 157 points.
        ch.points = aleatoire() * 150 + 7;
        ch.gras = aleatoire() < 0.5;
        ch.italique = aleatoire() < 0.5;
        QFont f(ch.police);
        f.setPointSizeF(ch.points);
        f.setBold(ch.gras);
        f.setItalic(ch.italique);
        const QFontMetricsF m(f, &image);
        ch.x = aleatoire() * 0.9 * largeur;
        // Lifting the box by a third of the line height lets a digit start partly above the top
        // edge.
        ch.y = aleatoire() * 0.9 * hauteur - 0.33 * m.height();
        // Always 1 to 9, never 0.
        ch.chiffre = 1 + static_cast<int>(aleatoire() * 9);
        p.setFont(f);
        p.setPen(couleur);
        // drawText takes the baseline, so adding the ascent puts the top of the text at ch.y.
        p.drawText(QPointF(ch.x, ch.y + m.ascent()), QString::number(ch.chiffre));
        dessines.push_back(ch);
    }
    return dessines;
}

} // namespace num
