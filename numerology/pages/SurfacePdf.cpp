/*
 * Sets up a PDF writer on the file surface's buffer at 1200 dpi, A4 with zero margins, then
 * registers it as the painted device at that same resolution so twips convert consistently.
 */
#include "pages/SurfacePdf.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

namespace num {

SurfacePdf::SurfacePdf(const std::string& chemin, bool paysage)
    : SurfaceFichier(chemin, 1200), m_writer(&tampon()) {
    m_writer.setResolution(1200);
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
    m_writer.setCreator(QStringLiteral("Numérologie"));
    setDevice(&m_writer, 1200);
}

} // namespace num
