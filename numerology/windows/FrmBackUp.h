#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;

// The backup window: copies every chart file between the program folder and the backup medium
// ("A:\", a real folder on this system), in the direction OperationCopie gives. The close box acts as
// "&Ok".
class FrmBackUp : public QDialog {
    Q_OBJECT
public:
    FrmBackUp(EtatAppli& etat, plat::Dialogues& dialogues, QWidget* parent = nullptr);

    // The closing procedure of both buttons and of the close box.
    void Fermeture(int16_t annule);

protected:
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override;

private:
    void choisitDossier();
    void montreDossier();

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    QCheckBox* m_chkChoix = nullptr;
    QLabel* m_libLecteur = nullptr;
    bool m_ferme = false;
};

} // namespace num
