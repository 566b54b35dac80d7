/*
 * Makes the screen picture a painter surface in one of two ways. It owns a white RGB32 image at 96
 * dpi that can be resized. Or it draws on a caller's image at the screen's dpi, where only the
 * visible part gives the page size.
 */
#include "pages/SurfaceImage.h"

#include <algorithm>
#include <cmath>

namespace num {

namespace {

void resolution(QImage& image, double dpi) {
    // QImage stores resolution per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
    const int parMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(parMetre);
    image.setDotsPerMeterY(parMetre);
}

QImage nouvelleImage(int l, int h) {
    // Sizes below one pixel are raised to 1, so the image always has pixels.
    QImage image(std::max(1, l), std::max(1, h), QImage::Format_RGB32);
    resolution(image, 96);
    image.fill(Qt::white);
    return image;
}

} // namespace

SurfaceImage::SurfaceImage(int largeurPixels, int hauteurPixels)
    : SurfacePeintre(nullptr, 96), m_propre(nouvelleImage(largeurPixels, hauteurPixels)), m_image(&m_propre),
      m_largeur(m_propre.width()), m_hauteur(m_propre.height()) {
    setDevice(m_image, 96);
}

SurfaceImage::SurfaceImage(QImage& image, double dpi, int largeurVisible, int hauteurVisible)
    : SurfacePeintre(nullptr, dpi), m_image(&image),
      m_largeur(std::min(largeurVisible, int(image.deviceIndependentSize().width()))),
      m_hauteur(std::min(hauteurVisible, int(image.deviceIndependentSize().height()))) {
    resolution(image, dpi);
    setDevice(m_image, dpi);
}

void SurfaceImage::redimensionne(int largeurPixels, int hauteurPixels) {
    // Only an owned picture is resized. The comparison uses the same clamp as nouvelleImage, so
    // asking again for the same size keeps the drawing.
    if (m_image != &m_propre) return;
    if (m_propre.width() == std::max(1, largeurPixels) && m_propre.height() == std::max(1, hauteurPixels))
        return;
    // The painter is closed before its image is replaced, then attached again to the new one.
    ferme();
    m_propre = nouvelleImage(largeurPixels, hauteurPixels);
    m_largeur = m_propre.width();
    m_hauteur = m_propre.height();
    setDevice(m_image, 96);
}

const QImage& SurfaceImage::image() {
    ferme();
    return *m_image;
}

double SurfaceImage::ScaleWidth() const {
    return m_largeur * TwipsPerPixelX();
}

double SurfaceImage::ScaleHeight() const {
    return m_hauteur * TwipsPerPixelX();
}

} // namespace num
