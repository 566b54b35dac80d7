#include "pages/SurfacePdf.h"

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

namespace num {

SurfacePdf::SurfacePdf(const std::string& chemin, bool paysage)
    : SurfacePeintre(nullptr, 1200), m_chemin(chemin), m_writer(QString::fromStdString(chemin)) {
    m_writer.setResolution(1200);
    m_writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                       paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
    m_writer.setCreator(QStringLiteral("Numérologie"));
    setDevice(&m_writer, 1200);
}

void SurfacePdf::KillDoc() {
    if (m_fini) return;
    ferme();
    m_fini = true;
    QFile::remove(QString::fromStdString(m_chemin));
}

} // namespace num
