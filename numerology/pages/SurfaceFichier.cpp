/*
 * Gathers a painter-drawn document in a memory buffer. The file is written only when the document
 * ends, and the document is dropped when the print is cancelled.
 */
#include "pages/SurfaceFichier.h"

#include "platform/composants/EcritureFichier.h"

#include <string_view>

namespace num {

SurfaceFichier::SurfaceFichier(const std::string& chemin, double dpi)
    : SurfacePeintre(nullptr, dpi), m_chemin(chemin), m_tampon(&m_octets) {
    m_tampon.open(QIODevice::WriteOnly);
}

void SurfaceFichier::EndDoc() {
    if (m_fini) return;
    SurfacePeintre::EndDoc(); // ends the painter, which finishes the document
    m_tampon.close();
    // A painter failure is reported through SurfacePeintre::Echec. An empty buffer becomes this
    // surface's own error.
    if (SurfacePeintre::Echec()) return;
    if (m_octets.isEmpty()) {
        m_erreur = "document vide";
        return;
    }
    // With no path, the bytes remain readable through contenu(). A failure to write the file
    // leaves its text in m_erreur.
    if (!m_chemin.empty())
        comp::RemplaceFichier(m_chemin, std::string_view(m_octets.constData(), std::size_t(m_octets.size())),
                              m_erreur);
}

void SurfaceFichier::KillDoc() {
    if (m_fini) return;
    ferme();
    m_fini = true;
    m_octets.clear(); // nothing is written
}

} // namespace num
