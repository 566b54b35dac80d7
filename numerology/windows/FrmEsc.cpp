/*
 * Builds the cancel window shown during long operations, and the helper that stops a print and
 * gives input back to the main window. The window's single button, which Esc also triggers, sets
 * AnnulationDemandee, calls ReactiveFenetre with actif set and then hides the window.
 */
#include "windows/FrmEsc.h"

#include "files/EtatAppli.h"
#include "windows/PrepareDialogue.h"

#include <QPushButton>

namespace num {

void ReactiveFenetre(EtatAppli& etat, int16_t actif, const CibleAnnulation& cible) {
    // A target without annuleImpression is skipped, so the same call also serves when nothing is
    // printing.
    if (actif && etat.AnnulationDemandee && etat.Sortie == 2 && cible.annuleImpression)
        cible.annuleImpression();
    if (cible.fenetrePrincipale) cible.fenetrePrincipale->setEnabled(actif != 0);
}

FrmEsc::FrmEsc(EtatAppli& etat, CibleAnnulation cible, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_cible(std::move(cible)) {
    setObjectName(QStringLiteral("FrmEsc"));
    // Frameless, tool and always on top, so the button stays reachable above a main window that
    // takes no input.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(Twips(1770), Twips(585));
    move(Twips(1245), Twips(2325));
    m_butEsc = new QPushButton(this);
    m_butEsc->setObjectName(QStringLiteral("ButEsc"));
    m_butEsc->setGeometry(Twips(360, 90, 1100, 375));
    m_butEsc->setText(QStringLiteral("&Annuler"));
    connect(m_butEsc, &QPushButton::clicked, this, [this] {
        // Set before ReactiveFenetre, because its print-cancel test reads this flag.
        m_etat.AnnulationDemandee = -1;
        ReactiveFenetre(m_etat, -1, m_cible);
        hide();
    });
}

void FrmEsc::reject() {
    m_butEsc->click();
}

} // namespace num
