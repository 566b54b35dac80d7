/*
 * Finishes or discards a print job on the caller's printer and settles the optional target file to
 * match: the file is finished when painting succeeded and abandoned otherwise.
 */
#include "pages/SurfaceImprimante.h"

#include "platform/Impression.h"

#include <QPrinter>

namespace num {

SurfaceImprimante::SurfaceImprimante(QPrinter& imprimante, plat::FichierImpression* fichier)
    : SurfacePeintre(&imprimante, imprimante.logicalDpiX()), m_imprimante(imprimante), m_fichier(fichier) {}

void SurfaceImprimante::EndDoc() {
    if (m_fini) return;
    SurfacePeintre::EndDoc(); // ends the painter, which finishes the document
    if (!m_fichier) return;
    // The base flag is tested, so only a painting failure abandons the file.
    if (SurfacePeintre::Echec())
        m_fichier->abandonne();
    else
        m_fichier->termine(m_erreur);
}

void SurfaceImprimante::KillDoc() {
    if (m_fini) return;
    // The printer is aborted before the painter ends, and m_fini then makes any later EndDoc or
    // KillDoc return at once.
    m_imprimante.abort();
    ferme();
    m_fini = true;
    if (m_fichier) m_fichier->abandonne();
}

} // namespace num
