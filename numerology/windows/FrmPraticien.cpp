#include "windows/FrmPraticien.h"

#include "files/EtatAppli.h"
#include "platform/Dialogues.h"
#include "windows/PrepareDialogue.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace num {

FrmPraticien::FrmPraticien(EtatAppli& etat, plat::Dialogues& dialogues, std::string chemin, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues), m_chemin(std::move(chemin)) {
    setObjectName(QStringLiteral("FrmPraticien"));
    setWindowTitle(QStringLiteral("Praticien"));
    setModal(true);
    setFont(PoliceDialogue(8.25));

    auto* formulaire = new QFormLayout;
    auto champ = [this, formulaire](const char* nom, const QString& libelle) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nom));
        e->setMaxLength(200);
        e->setMinimumWidth(Twips(5400));
        formulaire->addRow(libelle, e);
        return e;
    };
    m_nom = champ("TxtNom", QStringLiteral("&Nom :"));
    m_adresse = champ("TxtAdresse", QStringLiteral("&Adresse :"));
    m_telephone = champ("TxtTelephone", QStringLiteral("&Téléphone :"));
    m_courriel = champ("TxtCourriel", QStringLiteral("&Courriel :"));
    m_site = champ("TxtSite", QStringLiteral("&Site internet :"));

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("CmdOk"));
    auto* annuler = new QPushButton(QStringLiteral("&Annuler"), this);
    annuler->setObjectName(QStringLiteral("CmdCan"));
    connect(ok, &QPushButton::clicked, this, &FrmPraticien::CmdOk_Click);
    connect(annuler, &QPushButton::clicked, this, &QDialog::reject);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(ok);
    boutons->addWidget(annuler);

    auto* mise = new QVBoxLayout(this);
    mise->addLayout(formulaire);
    mise->addLayout(boutons);

    setPraticien(Praticien::Lit(m_chemin));
    adjustSize();
    PrepareDialogue(this, m_etat);
    m_nom->setFocus();
}

void FrmPraticien::setPraticien(const Praticien& p) {
    m_nom->setText(QString::fromStdString(p.nom));
    m_adresse->setText(QString::fromStdString(p.adresse));
    m_telephone->setText(QString::fromStdString(p.telephone));
    m_courriel->setText(QString::fromStdString(p.courriel));
    m_site->setText(QString::fromStdString(p.site));
}

Praticien FrmPraticien::praticien() const {
    auto v = [](const QLineEdit* e) { return e->text().trimmed().toStdString(); };
    return {v(m_nom), v(m_adresse), v(m_telephone), v(m_courriel), v(m_site)};
}

void FrmPraticien::CmdOk_Click() {
    if (!praticien().Ecrit(m_chemin)) {
        m_dialogues.message("Impossible d'écrire le fichier " + m_chemin,
                            plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    accept();
}

} // namespace num
