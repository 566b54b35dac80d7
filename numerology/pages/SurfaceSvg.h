#pragma once

#include "pages/SurfaceFichier.h"

#include <QSvgGenerator>
#include <string>

namespace num {

// The screen page as an SVG document, at 96 dpi like the screen picture. Written whole to chemin by
// EndDoc, or kept in memory when chemin is empty.
class SurfaceSvg : public SurfaceFichier {
public:
    SurfaceSvg(const std::string& chemin, int largeurPixels, int hauteurPixels);
    // The painter ends while its device is still there.
    ~SurfaceSvg() override { ferme(); }

private:
    QSvgGenerator m_generateur;
};

} // namespace num
