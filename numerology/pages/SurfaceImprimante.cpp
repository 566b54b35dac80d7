#include "pages/SurfaceImprimante.h"

#include <QPrinter>

namespace num {

SurfaceImprimante::SurfaceImprimante(QPrinter& imprimante)
    : SurfacePeintre(&imprimante, imprimante.logicalDpiX()), m_imprimante(imprimante) {}

void SurfaceImprimante::KillDoc() {
    if (m_fini) return;
    m_imprimante.abort();
    ferme();
    m_fini = true;
}

} // namespace num
