#include "pages/SortieImprimante.h"

#include "platform/Dialogues.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace num {

SortieImprimante::SortieImprimante() = default;

SortieImprimante::~SortieImprimante() {
    // The surface's painter must end before its printer goes.
    m_surface.reset();
}

bool SortieImprimante::existeImprimante() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool SortieImprimante::ouvre(plat::Dialogues& dialogues) {
    m_surface.reset();
    m_fichierPdf.clear();
    m_imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (m_paysage) m_imprimante->setPageOrientation(QPageLayout::Landscape);
    // Measured from the paper's corner, as the headless tool's PDF is: one page geometry for both.
    m_imprimante->setFullPage(true);
    m_imprimante->setDocName(QString::fromStdString(m_titre));
    if (!plat::demandeImpression(dialogues, *m_imprimante)) return false;
    std::string message;
    if (!m_fichier.prepare(*m_imprimante, message)) {
        dialogues.message(message, plat::BtnOk | plat::IconeExclamation, "");
        return false;
    }
    m_fichierPdf = m_fichier.chemin();
    m_surface = std::make_unique<SurfaceImprimante>(*m_imprimante, &m_fichier);
    return true;
}

bool SortieImprimante::signaleErreur(plat::Dialogues& dialogues) const {
    if (!m_surface || m_surface->erreur().empty()) return true;
    dialogues.message(m_surface->erreur(), plat::BtnOk | plat::IconeExclamation, "");
    return false;
}

} // namespace num
