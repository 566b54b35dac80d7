#include "pages/SurfaceFigure.h"

#include <algorithm>

namespace num {

SurfaceFigure::SurfaceFigure(int largeurPixels, int hauteurPixels)
    : SurfacePeintre(nullptr, 96), m_largeur(std::max(1, largeurPixels)),
      m_hauteur(std::max(1, hauteurPixels)) {
    m_figure.setBoundingRect(QRect(0, 0, m_largeur, m_hauteur));
    setDevice(&m_figure, 96);
}

const QPicture& SurfaceFigure::figure() {
    ferme();
    // The recording's own bounds grow with what was drawn; the page's size is what counts.
    m_figure.setBoundingRect(QRect(0, 0, m_largeur, m_hauteur));
    return m_figure;
}

double SurfaceFigure::ScaleWidth() const {
    return m_largeur * TwipsPerPixelX();
}

double SurfaceFigure::ScaleHeight() const {
    return m_hauteur * TwipsPerPixelX();
}

} // namespace num
