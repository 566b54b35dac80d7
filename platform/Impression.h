#pragma once

#include "Dialogues.h"
#include "composants/EcritureFichier.h"

#include <memory>
#include <string>

class QPrinter;

namespace plat {

// The print dialog over imprimante, made with the default printer so that it comes preselected. On a
// machine without any printer the dialog offers a PDF file, laid out on A4 whatever the locale says.
// False when the user cancelled (or chose a file without a name); selectionSeule, when given, tells
// whether only the selection is to be printed.
bool demandeImpression(Dialogues& dialogues, QPrinter& imprimante, DemandeImprimante demande = {},
                       bool* selectionSeule = nullptr);

// A file chosen in the print dialog ("Imprimer dans un fichier") is written whole or not at all: the
// printer writes to a temporary file beside it, which termine() puts in place once the document is
// complete. A job never finished (cancelled, failed) leaves the old file as it was.
class FichierImpression {
public:
    // After demandeImpression; nothing to do for a real printer. False, with the message, when no
    // temporary file can be made beside the chosen one.
    bool prepare(QPrinter& imprimante, std::string& message);
    // After the printer's painter has ended: checks that the document reached its end and puts it in
    // place. False, with the message ("Impossible d'écrire le fichier F (raison)"), otherwise.
    bool termine(std::string& message);
    // Throws the temporary file away (the job was cancelled).
    void abandonne();
    // The file the user chose, "" for a real printer.
    std::string chemin() const;

private:
    std::string messageErreur(const std::string& raison) const;
    std::unique_ptr<comp::RemplacementFichier> m_remplacement;
};

} // namespace plat
