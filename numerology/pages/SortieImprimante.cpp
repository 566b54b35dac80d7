#include "pages/SortieImprimante.h"

#include "platform/Dialogues.h"

#include <QPageLayout>
#include <QPageSize>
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

bool SortieImprimante::ouvre(plat::Dialogues& dialogues, bool imprimanteDisponible) {
    m_surface.reset();
    m_fichierPdf.clear();
    if (imprimanteDisponible) {
        m_imprimante = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    } else {
        plat::DemandeFichier demande;
        demande.titre = "Aucune imprimante : enregistrer la page en PDF";
        demande.filtre = "Document PDF (*.pdf)|*.pdf";
        demande.fichier = "Etude.pdf";
        std::string chemin;
        if (!dialogues.enregistrerFichier(demande, chemin) || chemin.empty()) return false;
        const auto barre = chemin.find_last_of('/');
        if (chemin.find('.', barre == std::string::npos ? 0 : barre) == std::string::npos) chemin += ".pdf";
        m_imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_imprimante->setOutputFormat(QPrinter::PdfFormat);
        m_imprimante->setOutputFileName(QString::fromStdString(chemin));
        m_imprimante->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter));
        m_fichierPdf = chemin;
    }
    if (Paysage) m_imprimante->setPageOrientation(QPageLayout::Landscape);
    m_imprimante->setDocName(QStringLiteral("Numérologie"));
    m_surface = std::make_unique<SurfaceImprimante>(*m_imprimante);
    return true;
}

} // namespace num
