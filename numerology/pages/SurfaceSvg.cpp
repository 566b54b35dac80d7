/*
 * Points an SVG generator at the file surface's buffer with a pixel size and a matching view box
 * at 96 dpi, then paints on it through the base class.
 */
#include "pages/SurfaceSvg.h"

namespace num {

SurfaceSvg::SurfaceSvg(const std::string& chemin, int largeurPixels, int hauteurPixels)
    : SurfaceFichier(chemin, 96) {
    m_generateur.setOutputDevice(&tampon());
    m_generateur.setResolution(96);
    m_generateur.setSize(QSize(largeurPixels, hauteurPixels));
    m_generateur.setViewBox(QRect(0, 0, largeurPixels, hauteurPixels));
    m_generateur.setTitle(QStringLiteral("Numérologie"));
    setDevice(&m_generateur, 96);
}

} // namespace num
