#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

namespace num {

// The opening picture: large digits of random colours, fonts and sizes scattered over the picture area.
class ImageOuverture {
public:
    static constexpr int Essais = 70;

    // One digit as drawn (position of its top-left corner, in pixels of the image).
    struct Chiffre {
        int couleur = 0; // entry of the 16-colour palette
        QString police;
        double points = 0;
        bool gras = false;
        bool italique = false;
        double x = 0;
        double y = 0;
        int chiffre = 0;
    };

    // Entry 0..15 of the classic 16-colour palette.
    static QColor couleurPalette(int c);

    // Clears the image to fond and makes the 70 attempts over the drawing area zone (the top-left part
    // of the image); aleatoire gives values in [0, 1). Returns what was printed.
    static std::vector<Chiffre> dessine(QImage& image, QSize zone, const QColor& fond,
                                        const std::function<double()>& aleatoire);
};

} // namespace num
