#pragma once

#include "pages/SurfacePeintre.h"

#include <QSvgGenerator>
#include <string>

namespace num {

// The screen page as an SVG file, at 96 dpi like the screen picture.
class SurfaceSvg : public SurfacePeintre {
public:
    SurfaceSvg(const std::string& chemin, int largeurPixels, int hauteurPixels);

private:
    QSvgGenerator m_generateur;
};

} // namespace num
