#include "pages/SurfaceImage.h"

#include <algorithm>

namespace num {

namespace {

constexpr int pointsParMetre96 = 3780; // 96 dpi

QImage nouvelleImage(int l, int h) {
    QImage image(std::max(1, l), std::max(1, h), QImage::Format_RGB32);
    image.setDotsPerMeterX(pointsParMetre96);
    image.setDotsPerMeterY(pointsParMetre96);
    image.fill(Qt::white);
    return image;
}

} // namespace

SurfaceImage::SurfaceImage(int largeurPixels, int hauteurPixels)
    : SurfacePeintre(nullptr, 96), m_image(nouvelleImage(largeurPixels, hauteurPixels)) {
    setDevice(&m_image, 96);
}

void SurfaceImage::redimensionne(int largeurPixels, int hauteurPixels) {
    if (m_image.width() == std::max(1, largeurPixels) && m_image.height() == std::max(1, hauteurPixels))
        return;
    ferme();
    m_image = nouvelleImage(largeurPixels, hauteurPixels);
    setDevice(&m_image, 96);
}

const QImage& SurfaceImage::image() {
    ferme();
    return m_image;
}

} // namespace num
