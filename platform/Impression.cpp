/*
 * Wraps the print dialog and makes print-to-file output all or nothing. demandeImpression runs the
 * dialog, then FichierImpression::prepare swaps the printer's file name for a temporary made by
 * comp::RemplacementFichier. termine checks the written PDF before validating it into place. One
 * FichierImpression holds the replacement between prepare and termine or abandonne, and each of
 * these three resets it.
 */
#include "Impression.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <sys/statvfs.h>

namespace plat {

namespace {

bool disquePlein(const std::string& fichier) {
    struct statvfs v {};
    // Full means statvfs succeeds and reports no block free for unprivileged use; a failed statvfs
    // counts as not full.
    return ::statvfs(fichier.c_str(), &v) == 0 && v.f_bavail == 0;
}

} // namespace

bool demandeImpression(Dialogues& dialogues, QPrinter& imprimante, DemandeImprimante demande,
                       bool* selectionSeule) {
    if (QPrinterInfo::availablePrinterNames().isEmpty()) imprimante.setPageSize(QPageSize(QPageSize::A4));
    demande.imprimante = &imprimante;
    bool selection = false;
    if (!dialogues.imprimante(demande, selection)) return false;
    if (selectionSeule) *selectionSeule = selection;
    return imprimante.outputFormat() != QPrinter::PdfFormat || !imprimante.outputFileName().isEmpty();
}

bool FichierImpression::prepare(QPrinter& imprimante, std::string& message) {
    message.clear();
    m_remplacement.reset();
    const QString fichier = imprimante.outputFileName();
    if (fichier.isEmpty()) return true;
    m_remplacement = std::make_unique<comp::RemplacementFichier>(fichier.toStdString());
    std::string raison;
    if (!m_remplacement->prepare(raison)) {
        message = messageErreur(raison);
        m_remplacement.reset();
        return false;
    }
    imprimante.setOutputFileName(QString::fromStdString(m_remplacement->temporaire()));
    return true;
}

bool FichierImpression::termine(std::string& message) {
    message.clear();
    if (!m_remplacement) return true;
    // The PDF engine does not report failed writes: a document is whole when its trailer made it to
    // the file.
    QFile f(QString::fromStdString(m_remplacement->temporaire()));
    bool entier = false;
    if (f.open(QIODevice::ReadOnly) && f.size() > 0) {
        // Reads only the last 64 bytes, or the whole file when shorter, and looks for %%EOF after
        // trimming surrounding whitespace.
        f.seek(std::max<qint64>(0, f.size() - 64));
        entier = f.read(64).trimmed().endsWith("%%EOF");
    }
    std::string raison;
    // An incomplete file is blamed on a full disk when statvfs says so, and is otherwise reported
    // as incomplete. A complete one is validated, and a failing validation leaves its reason to
    // build the message.
    if (!entier)
        raison = disquePlein(m_remplacement->temporaire()) ? comp::TexteErreurSysteme(ENOSPC)
                                                           : std::string("document incomplet");
    else if (m_remplacement->valide(raison))
        raison.clear();
    const bool ok = raison.empty();
    if (!ok) message = messageErreur(raison);
    m_remplacement.reset();
    return ok;
}

void FichierImpression::abandonne() {
    m_remplacement.reset();
}

std::string FichierImpression::chemin() const {
    return m_remplacement ? m_remplacement->chemin() : std::string();
}

std::string FichierImpression::messageErreur(const std::string& raison) const {
    return "Impossible d'écrire le fichier " + chemin() + " (" + raison + ")";
}

} // namespace plat
