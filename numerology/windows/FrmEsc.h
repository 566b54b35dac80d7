#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QPushButton;

namespace num {

struct EtatAppli;

// What the cancel window acts on: the main window, which takes no input during a long operation, and
// the printer's current document.
struct CibleAnnulation {
    QWidget* fenetrePrincipale = nullptr;
    std::function<void()> annuleImpression;
};

// Cancels a print under way when asked to (actif, a cancel was requested and the output is the printer),
// then lets the main window take input exactly when actif is set.
void ReactiveFenetre(EtatAppli& etat, int16_t actif, const CibleAnnulation& cible);

// The cancel window of long operations: a single "&Annuler" button that sets AnnulationDemandee.
class FrmEsc : public QDialog {
    Q_OBJECT
public:
    FrmEsc(EtatAppli& etat, CibleAnnulation cible, QWidget* parent = nullptr);

    QPushButton* bouton() const { return m_butEsc; }

    // Esc (and closing the window) is "Annuler".
    void reject() override;

private:
    EtatAppli& m_etat;
    CibleAnnulation m_cible;
    QPushButton* m_butEsc = nullptr;
};

} // namespace num
