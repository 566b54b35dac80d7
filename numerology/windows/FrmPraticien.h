#pragma once

#include "texts/Praticien.h"

#include <QDialog>
#include <string>

class QLineEdit;

namespace plat {
class Dialogues;
}

namespace num {

struct EtatAppli;

// The practitioner's block of the client report: name, address, telephone, e-mail and website, kept in
// the user's own file. "Ok" writes the file; a failure says so and keeps the window open.
class FrmPraticien : public QDialog {
    Q_OBJECT
public:
    // chemin: the file read at the start and written by "Ok".
    FrmPraticien(EtatAppli& etat, plat::Dialogues& dialogues, std::string chemin, QWidget* parent = nullptr);

    void setPraticien(const Praticien& p);
    Praticien praticien() const;

    void CmdOk_Click();

private:
    EtatAppli& m_etat;
    plat::Dialogues& m_dialogues;
    std::string m_chemin;
    QLineEdit* m_nom = nullptr;
    QLineEdit* m_adresse = nullptr;
    QLineEdit* m_telephone = nullptr;
    QLineEdit* m_courriel = nullptr;
    QLineEdit* m_site = nullptr;
};

} // namespace num
