#include "pages/SurfaceImprimante.h"

#include <QFile>
#include <QPrinter>

namespace num {

SurfaceImprimante::SurfaceImprimante(QPrinter& imprimante)
    : SurfacePeintre(&imprimante, imprimante.logicalDpiX()), m_imprimante(imprimante) {}

void SurfaceImprimante::KillDoc() {
    if (m_fini) return;
    m_imprimante.abort();
    ferme();
    m_fini = true;
    // A PDF stand-in for the printer is written on ending anyway: what was thrown away must not stay.
    if (m_imprimante.outputFormat() == QPrinter::PdfFormat && !m_imprimante.outputFileName().isEmpty())
        QFile::remove(m_imprimante.outputFileName());
}

} // namespace num
