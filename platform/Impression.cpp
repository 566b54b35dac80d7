#include "Impression.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace plat {

bool demandeImpression(Dialogues& dialogues, QPrinter& imprimante, DemandeImprimante demande,
                       bool* selectionSeule) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) imprimante.setPageSize(QPageSize(QPageSize::A4));
    demande.imprimante = &imprimante;
    bool selection = false;
    if (!dialogues.imprimante(demande, selection)) return false;
    if (selectionSeule) *selectionSeule = selection;
    return imprimante.outputFormat() != QPrinter::PdfFormat || !imprimante.outputFileName().isEmpty();
}

} // namespace plat
