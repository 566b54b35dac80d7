#pragma once

#include "pages/SurfacePeintre.h"

#include <QImage>

namespace num {

// The screen picture: a persistent image at 96 dpi (15 twips per pixel) that a widget shows and that
// keeps its drawing until the next Cls.
class SurfaceImage : public SurfacePeintre {
public:
    SurfaceImage(int largeurPixels, int hauteurPixels);

    // Changes the size; the drawing is lost (the next page clears it anyway).
    void redimensionne(int largeurPixels, int hauteurPixels);
    // The picture as drawn so far (the painter is flushed first).
    const QImage& image();

private:
    QImage m_image;
};

} // namespace num
