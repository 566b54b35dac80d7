#pragma once

#include "texts/Praticien.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;

// The practitioner's block of the client report: name, address, telephone, e-mail, website, a signature
// line and a logo, kept in the user's own file. A file that was cut or ignored on reading is said at the
// top. "Ok" copies a newly chosen logo beside the file, then writes the file; a failure says so and keeps
// the window open.
class FrmPraticien : public QDialog {
    Q_OBJECT
public:
    // chemin: the file read at the start and written by "Ok".
    FrmPraticien(EtatAppli& etat, plat::Dialogues& dialogues, std::string chemin, QWidget* parent = nullptr);

    void setPraticien(const Praticien& p);
    Praticien praticien() const;

    void CmdOk_Click();
    void CmdLogo_Click();
    void CmdRetirerLogo_Click();

private:
    void montreLogo();

    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    std::string m_chemin;
    QLabel* m_avertissement = nullptr;
    QLineEdit* m_nom = nullptr;
    QLineEdit* m_adresse = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_courriel = nullptr;
    QLineEdit* m_site = nullptr;
    QLineEdit* m_signature = nullptr;
    QLabel* m_apercu = nullptr;
    QPushButton* m_retirer = nullptr;
    // The logo saved with the file ("Logo.png"...), and one chosen since, copied by "Ok".
    std::string m_logo;
    std::string m_logoChoisi;
};

} // namespace num
