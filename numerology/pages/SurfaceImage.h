#pragma once

#include "pages/SurfacePeintre.h"

#include <QImage>

namespace num {

// The screen picture: a persistent image that a widget shows and that keeps its drawing until the next
// Cls. Either the surface owns it (96 dpi), or it draws on a window's picture, of which the page uses
// the visible part.
class SurfaceImage : public SurfacePeintre {
public:
    SurfaceImage(int largeurPixels, int hauteurPixels);
    // dpi: the screen's, so that twips match the mouse positions of the window.
    SurfaceImage(QImage& image, double dpi, int largeurVisible, int hauteurVisible);

    // Changes the size of an owned picture; the drawing is lost (the next page clears it anyway).
    void redimensionne(int largeurPixels, int hauteurPixels);
    // The picture as drawn so far (the painter is flushed first).
    const QImage& image();

    double ScaleWidth() const override;
    double ScaleHeight() const override;

private:
    QImage m_propre;
    QImage* m_image;
    int m_largeur, m_hauteur;
};

} // namespace num
