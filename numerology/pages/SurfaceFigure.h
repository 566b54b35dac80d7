#pragma once

#include "pages/SurfacePeintre.h"

#include <QPicture>

namespace num {

// The screen page recorded as drawing commands, at 96 dpi like the screen picture, so that a document
// can replay it at any size on its own painter: lines and texts stay vectors in a PDF.
class SurfaceFigure : public SurfacePeintre {
public:
    SurfaceFigure(int largeurPixels, int hauteurPixels);

    // The recording (the painter is closed first). Its size is the one given.
    const QPicture& figure();
    QSize taille() const { return {m_largeur, m_hauteur}; }

    double ScaleWidth() const override;
    double ScaleHeight() const override;

private:
    QPicture m_figure;
    int m_largeur, m_hauteur;
};

} // namespace num
