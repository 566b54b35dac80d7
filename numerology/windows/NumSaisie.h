#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;

// The entry window of a person, a company or a simplified entry. It edits ThemeSaisie, a copy of the
// current (or second) chart; a confirm button checks the fields, stores the copy back and tells the caller
// which study to show. Callers set NouvelleSaisie, SecondIntervenant and SaisieSimplifiee, run exec(), then
// look at Annule.
class NumSaisie : public QDialog {
    Q_OBJECT
public:
    // cocheTypeCalcul is the main window's marking of the kind of calculation; without it only the chart
    // kind is updated.
    NumSaisie(EtatAppli& etat, plat::Dialogues& dialogues, std::function<void(int16_t)> cocheTypeCalcul = {},
              QWidget* parent = nullptr);
    ~NumSaisie() override;

    int16_t typeSaisie() const { return m_typeSaisie; }

    void InitialiseSaisie(int16_t nouveau);
    // Runs the checks of a confirm button (255 saves too); returns true when the window closed.
    bool ValideSaisie(int bouton);
    void DateDuJour();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void construit();
    void changeType(int index);
    void AppliqueType();
    void afficheLigne(int k);
    void changeNom();
    void changePrenom(int k);
    void changeJourMois(int k, bool jour);
    void nettoieAnnee(int k);
    void metAJourLignes();

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    std::function<void(int16_t)> m_cocheTypeCalcul;
    int16_t m_typeSaisie = 0;
    QString m_titreBase;
    std::array<bool, 6> m_revelee{};
    bool m_parFermeture = false; // given-name rows revealed by typing

    QMenuBar* m_menu = nullptr;
    QWidget* m_client = nullptr;
    QGroupBox* m_cadTypEtude = nullptr;
    std::array<QRadioButton*, 3> m_chxSaisie{};
    QLabel* m_libSimplifie = nullptr;
    QGroupBox* m_cadDate = nullptr;
    QGroupBox* m_cadDatePrev = nullptr;
    std::array<QLineEdit*, 2> m_txtJour{}, m_txtMois{}, m_txtAnnee{};
    QGroupBox* m_cadNom = nullptr;
    QLineEdit* m_txtNom = nullptr;
    std::array<QLabel*, 6> m_libPrenom{};
    std::array<QLineEdit*, 6> m_txtPrenom{};
    QGroupBox* m_cadNomSociete = nullptr;
    QLineEdit* m_txtNomSociete = nullptr;
    QPushButton* m_cmdOkEnr = nullptr;
    QPushButton* m_cmdOk = nullptr;
    std::array<QPushButton*, 11> m_cmdOk2{};
    QPushButton* m_cmdCan = nullptr;
};

} // namespace num
