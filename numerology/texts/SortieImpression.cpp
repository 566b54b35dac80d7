/*
 * Points a QPrinter at a named system printer when one is given, otherwise at a PDF file chosen
 * through the platform's save dialog. The two-argument form looks up the system's default printer
 * name and hands it to the three-argument form.
 */
#include "texts/SortieImpression.h"

#include "platform/Dialogues.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace num {

bool ChoisitSortieImpression(QPrinter& imprimante, plat::Dialogues& dialogues) {
    return ChoisitSortieImpression(imprimante, dialogues, QPrinterInfo::defaultPrinterName());
}

bool ChoisitSortieImpression(QPrinter& imprimante, plat::Dialogues& dialogues,
                             const QString& imprimanteParDefaut) {
    if (!imprimanteParDefaut.isEmpty()) {
        // Clearing the output file name first keeps a PDF path left on this printer object by an
        // earlier call from applying.
        imprimante.setOutputFileName(QString());
        imprimante.setOutputFormat(QPrinter::NativeFormat);
        imprimante.setPrinterName(imprimanteParDefaut);
        return true;
    }
    plat::DemandeFichier demande;
    demande.titre = "Imprimer dans un fichier PDF";
    demande.filtre = "Document PDF (*.pdf)|*.pdf";
    demande.drapeaux = 0x2; // ask before replacing a file
    demande.fichier = "Impression.pdf";
    std::string chemin;
    if (!dialogues.enregistrerFichier(demande, chemin) || chemin.empty()) return false;
    QString fichier = QString::fromStdString(chemin);
    // The test ignores case: "Theme.PDF" stays as it is, while "Theme" becomes "Theme.pdf".
    if (!fichier.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) fichier += QStringLiteral(".pdf");
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(fichier);
    return true;
}

} // namespace num
