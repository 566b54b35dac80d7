#pragma once

#include <QDialog>

class QLineEdit;

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;

// The year-range window of the letter cycles (EtudeCourante 3), the year-by-year study (4) and the life
// line (7). However it closes, valid years are stored (in the current chart; the life line's in the
// application state); "A&nnuler" also sets Annule so that the study is not drawn.
class frmPassage : public QDialog {
    Q_OBJECT
public:
    frmPassage(EtatAppli& etat, plat::Dialogues& dialogues, QWidget* parent = nullptr);

    // Checks the two years, telling the user what is wrong; ok = -1 when both are valid.
    void ControleAnnees(int16_t& ok);

    void done(int resultat) override;

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    QLineEdit* m_txtAnDeb = nullptr;
    QLineEdit* m_txtAnFin = nullptr;
    bool m_parFermeture = false;
    bool m_decharge = false;
};

} // namespace num
