/*
 * Makes the cancel window, the wait banner and the notice on first request only, each kept in a
 * guarded pointer, so a window the parent has already deleted reads as null and is made again on
 * its next request.
 */
#include "windows/FenetresAttente.h"

#include "windows/FrmShape.h"
#include "windows/Message.h"

namespace num {

FenetresAttente::FenetresAttente(EtatAppli& etat, CibleAnnulation cible, QWidget* parent)
    : m_etat(etat), m_cible(std::move(cible)), m_parent(parent) {}

FenetresAttente::~FenetresAttente() {
    // When the parent has already destroyed a window, data() yields null and deleting it does
    // nothing.
    delete m_esc.data();
    delete m_shape.data();
    delete m_message.data();
}

void FenetresAttente::setAnnuleImpression(std::function<void()> annule) {
    m_cible.annuleImpression = std::move(annule);
    if (m_esc) {
        // The next Esc() call builds it again from m_cible, which now holds the new printing
        // target.
        delete m_esc.data(); // made again with the new target on next use
    }
}

FrmEsc& FenetresAttente::Esc() {
    if (!m_esc) m_esc = new FrmEsc(m_etat, m_cible, m_parent);
    return *m_esc;
}

FrmShape& FenetresAttente::Shape() {
    if (!m_shape) m_shape = new FrmShape(m_parent);
    return *m_shape;
}

Message& FenetresAttente::Notice() {
    if (!m_message) m_message = new Message(m_etat, m_parent);
    return *m_message;
}

void FenetresAttente::MontreImpression() {
    Message& m = Notice();
    m.setWindowTitle(QStringLiteral("Données envoyées à l'imprimante..."));
    m.show();
    m.repaint();
}

void FenetresAttente::CacheImpression() {
    if (m_message) m_message->hide();
}

} // namespace num
