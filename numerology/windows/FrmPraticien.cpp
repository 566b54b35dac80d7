/*
 * Builds and runs the practitioner dialog. The constructor lays out six one-line fields and a logo
 * row, then fills them from the file at m_chemin and shows any reading warnings in a red label
 * above the form. The logo is held in two strings: m_logo, the one stored with the file, and
 * m_logoChoisi, a path picked since and not yet copied. montreLogo previews whichever applies, and
 * the picked one wins. CmdOk_Click copies a picked logo first, then writes the file, and closes
 * with accept only when both succeed.
 */
#include "windows/FrmPraticien.h"

#include "files/EtatAppli.h"
#include "platform/Dialogues.h"
#include "windows/PrepareDialogue.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

namespace num {

FrmPraticien::FrmPraticien(EtatAppli& etat, plat::Dialogues& dialogues, std::string chemin, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues), m_chemin(std::move(chemin)) {
    setObjectName(QStringLiteral("FrmPraticien"));
    setWindowTitle(QStringLiteral("Praticien"));
    setModal(true);
    setFont(PoliceDialogue(8.25));

    m_avertissement = new QLabel(this);
    m_avertissement->setObjectName(QStringLiteral("LblAvertissement"));
    m_avertissement->setWordWrap(true);
    m_avertissement->setStyleSheet(QStringLiteral("color: #a00000"));
    m_avertissement->hide();

    auto* formulaire = new QFormLayout;
    // Each field is capped at Praticien::LigneMax characters and gets the same minimum width, so
    // the rows of the form line up.
    auto champ = [this, formulaire](const char* nom, const QString& libelle) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nom));
        e->setMaxLength(Praticien::LigneMax);
        e->setMinimumWidth(Twips(5400));
        formulaire->addRow(libelle, e);
        return e;
    };
    m_nom = champ("TxtNom", QStringLiteral("&Nom :"));
    m_adresse = champ("TxtAdresse", QStringLiteral("&Adresse :"));
    m_telephone = champ("TxtTelephone", QStringLiteral("&Téléphone :"));
    m_courriel = champ("TxtCourriel", QStringLiteral("&Courriel :"));
    m_site = champ("TxtSite", QStringLiteral("&Site internet :"));
    m_signature = champ("TxtSignature", QStringLiteral("Si&gnature :"));
    m_signature->setPlaceholderText(QStringLiteral("une ligne sous vos coordonnées"));

    m_apercu = new QLabel(this);
    m_apercu->setObjectName(QStringLiteral("LblLogo"));
    m_apercu->setMinimumHeight(Twips(700));
    auto* choisir = new QPushButton(QStringLiteral("C&hoisir..."), this);
    choisir->setObjectName(QStringLiteral("CmdLogo"));
    choisir->setToolTip(QStringLiteral("Une image PNG ou SVG de 2 Mo au plus"));
    m_retirer = new QPushButton(QStringLiteral("&Retirer"), this);
    m_retirer->setObjectName(QStringLiteral("CmdRetirerLogo"));
    connect(choisir, &QPushButton::clicked, this, &FrmPraticien::CmdLogo_Click);
    connect(m_retirer, &QPushButton::clicked, this, &FrmPraticien::CmdRetirerLogo_Click);
    auto* ligneLogo = new QHBoxLayout;
    ligneLogo->addWidget(m_apercu, 1);
    ligneLogo->addWidget(choisir);
    ligneLogo->addWidget(m_retirer);
    formulaire->addRow(QStringLiteral("Logo :"), ligneLogo);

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
    mise->addWidget(m_avertissement);
    mise->addLayout(formulaire);
    mise->addLayout(boutons);

    // Reading fills this vector with warnings. When it stays empty the label stays hidden;
    // otherwise the label shows one warning per line.
    std::vector<std::string> avertissements;
    setPraticien(Praticien::Lit(m_chemin, avertissements));
    if (!avertissements.empty()) {
        QStringList l;
        for (const std::string& a : avertissements)
            l << QString::fromStdString(a);
        m_avertissement->setText(l.join(QLatin1Char('\n')));
        m_avertissement->show();
    }
    // Sizing runs after the warning text is set, so a shown warning is taken into account in the
    // dialog's size.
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
    m_signature->setText(QString::fromStdString(p.signature));
    m_logo = p.logo;
    // Setting a practitioner drops any logo picked since, so the preview and Ok both go by p.logo
    // alone.
    m_logoChoisi.clear();
    montreLogo();
}

Praticien FrmPraticien::praticien() const {
    // Each field is trimmed, so a field of only spaces gives an empty string.
    auto v = [](const QLineEdit* e) { return e->text().trimmed().toStdString(); };
    return {v(m_nom), v(m_adresse), v(m_telephone), v(m_courriel), v(m_site), v(m_signature), m_logo};
}

void FrmPraticien::montreLogo() {
    QImage image;
    // A picked file is read from its own path. Otherwise the stored logo is resolved through
    // ImageLogo against m_chemin. Both requests pass a size of 200.
    if (!m_logoChoisi.empty()) {
        std::string octets, genre, erreur;
        if (Praticien::LitLogo(m_logoChoisi, octets, genre, erreur))
            image = Praticien::ImageDe(octets, genre, 200);
    } else if (!m_logo.empty()) {
        image = praticien().ImageLogo(m_chemin, 200);
    }
    const int h = Twips(600);
    if (image.isNull()) {
        m_apercu->setPixmap({});
        // "aucun" means no logo is set at all. "illisible" means a logo is set but gave no image.
        m_apercu->setText(m_logo.empty() && m_logoChoisi.empty() ? QStringLiteral("aucun")
                                                                 : QStringLiteral("illisible"));
    } else {
        // The preview is at most Twips(600) high and four times that wide, and it keeps the
        // image's aspect ratio.
        m_apercu->setPixmap(
            QPixmap::fromImage(image.scaled(4 * h, h, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    // Retirer stays enabled while either logo string holds something.
    m_retirer->setEnabled(!m_logo.empty() || !m_logoChoisi.empty());
}

void FrmPraticien::CmdLogo_Click() {
    plat::DemandeFichier demande;
    demande.titre = "Logo";
    demande.filtre = "Image PNG ou SVG (*.png;*.svg)|*.png;*.svg";
    std::string chemin;
    // Cancelling the file dialog, or getting an empty path, leaves the current logo as it was.
    if (!m_dialogues.ouvrirFichier(demande, chemin) || chemin.empty()) return;
    std::string octets, genre, erreur;
    // The file is checked by LitLogo before it is kept. A rejected file shows LitLogo's error and
    // leaves m_logoChoisi unchanged.
    if (!Praticien::LitLogo(chemin, octets, genre, erreur)) {
        m_dialogues.message(erreur, plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    m_logoChoisi = chemin;
    montreLogo();
}

void FrmPraticien::CmdRetirerLogo_Click() {
    // Both the picked logo and the stored one are forgotten here. The file on disk changes only
    // when Ok writes it.
    m_logo.clear();
    m_logoChoisi.clear();
    montreLogo();
}

void FrmPraticien::CmdOk_Click() {
    Praticien p = praticien();
    // The logo is copied before the file is written, so Ecrit saves p with whatever logo
    // EnregistreLogo left in it. If the copy fails, nothing is written and the dialog stays open.
    if (!m_logoChoisi.empty()) {
        std::string erreur;
        if (!p.EnregistreLogo(m_chemin, m_logoChoisi, erreur)) {
            m_dialogues.message(erreur, plat::BtnOk | plat::IconeExclamation, "");
            return;
        }
    }
    if (!p.Ecrit(m_chemin)) {
        m_dialogues.message("Impossible d'écrire le fichier " + m_chemin,
                            plat::BtnOk | plat::IconeExclamation, "");
        return;
    }
    // Taking p.logo and clearing the pick makes the dialog's state match the file just written.
    m_logo = p.logo;
    m_logoChoisi.clear();
    accept();
}

} // namespace num
