/*
 * Records a page as a QPicture at 96 dpi whose size comes from the pixel sizes given, not from
 * what is drawn. Every text goes through the optional rewriter before it is measured and drawn.
 * The surface tracks the lowest point drawn above the frame.
 */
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

double SurfaceFigure::TextWidth(const std::string& texte) {
    return SurfacePeintre::TextWidth(legende(texte));
}

void SurfaceFigure::dessineTexte(double x, double y, const std::string& texte) {
    const std::string t = legende(texte);
    // Each hook notes its lowest y before drawing. atteint ignores anything from the page's last
    // eighth down, so the frame never sets the content's bottom.
    atteint(y + SurfacePeintre::TextHeight(t));
    SurfacePeintre::dessineTexte(x, y, t);
}

void SurfaceFigure::dessineTrait(double x1, double y1, double x2, double y2, int32_t couleur, bool boite) {
    atteint(std::max(y1, y2));
    SurfacePeintre::dessineTrait(x1, y1, x2, y2, couleur, boite);
}

void SurfaceFigure::dessineCercle(double cx, double cy, double rayon, int32_t couleur, double debut,
                                  double fin) {
    atteint(cy + rayon);
    SurfacePeintre::dessineCercle(cx, cy, rayon, couleur, debut, fin);
}

double SurfaceFigure::basDuContenu() const {
    // m_bas is in twips, so dividing by the twips per pixel (15 at 96 dpi) gives pixels: 3000
    // twips is 200 pixels.
    return m_bas / TwipsPerPixelX();
}

double SurfaceFigure::ScaleWidth() const {
    return m_largeur * TwipsPerPixelX();
}

double SurfaceFigure::ScaleHeight() const {
    return m_hauteur * TwipsPerPixelX();
}

} // namespace num
