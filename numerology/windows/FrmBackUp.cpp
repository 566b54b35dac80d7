/*
 * Builds the modal backup-or-restore dialog, shows which folder stands for "A:\" and, on Ok,
 * copies the chart files through CopieFichiersNum under a wait cursor. The title and the direction
 * both follow OperationCopie. "&Dossier..." lets the user point the drive at another folder, and
 * montreDossier labels it again. Fermeture is the one exit for both buttons, the close box and
 * Escape; it runs once and leaves the answer in EtatAppli::Annule.
 */
#include "windows/FrmBackUp.h"

#include "files/EtatAppli.h"
#include "files/ParamPerso.h"
#include "files/Sauvegarde.h"
#include "platform/Dialogues.h"
#include "windows/PrepareDialogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace num {

FrmBackUp::FrmBackUp(EtatAppli& etat, plat::Dialogues& dialogues, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues) {
    setObjectName(QStringLiteral("FrmBackUp"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(PoliceDialogue(8.25, true));
    setFixedSize(Twips(4980), Twips(1905));

    auto* cadre = new QGroupBox(this);
    cadre->setObjectName(QStringLiteral("CadChoix"));
    cadre->setGeometry(Twips(135, 180, 4635, 885));
    m_chkChoix = new QCheckBox(cadre);
    m_chkChoix->setObjectName(QStringLiteral("ChkChoix"));
    m_chkChoix->setFont(PoliceDialogue(9.75, false, true));
    m_chkChoix->setGeometry(Twips(90, 225, 4500, 300));
    m_chkChoix->setChecked(true);
    m_libLecteur = new QLabel(cadre);
    m_libLecteur->setObjectName(QStringLiteral("LibLecteur"));
    m_libLecteur->setGeometry(Twips(90, 555, 4500, 270));
    const QFont petit = PoliceDialogue(8.25);
    m_libLecteur->setFont(petit);

    // Buttons run right to left: Ok at 3420 twips, Annuler at 2160, Aide at 900, the slot the
    // "&Dossier..." button takes once Aide is hidden.
    const char* legendes[3] = {"&Ok", "&Annuler", "&Aide"};
    const int gauches[3] = {3420, 2160, 900};
    QPushButton* boutons[3];
    for (int i = 0; i < 3; ++i) {
        boutons[i] = new QPushButton(QString::fromUtf8(legendes[i]), this);
        boutons[i]->setObjectName(QStringLiteral("CmdOP_%1").arg(i));
        boutons[i]->setGeometry(Twips(gauches[i], 1260, 1100, 375));
        boutons[i]->setFont(petit);
        boutons[i]->setStyleSheet(QStringLiteral("QPushButton { background-color: #C0C0C0; }"));
    }
    boutons[2]->hide();
    // Ok closes with 0 and Annuler with -1, the values Fermeture stores in Annule.
    connect(boutons[0], &QPushButton::clicked, this, [this] { Fermeture(0); });
    connect(boutons[1], &QPushButton::clicked, this, [this] { Fermeture(-1); });

    // Where "A:\" really is; the hidden help button leaves room for changing it.
    auto* lecteur = new QPushButton(QStringLiteral("&Dossier..."), this);
    lecteur->setObjectName(QStringLiteral("CmdLecteur"));
    lecteur->setGeometry(Twips(900, 1260, 1100, 375));
    lecteur->setFont(petit);
    lecteur->setToolTip(QStringLiteral("Dossier qui tient lieu du lecteur A:\\"));
    connect(lecteur, &QPushButton::clicked, this, &FrmBackUp::choisitDossier);

    CentreFenetre(this, m_etat);
    setWindowTitle(m_etat.OperationCopie == OperationSauvegarde ? QStringLiteral("Sauvegarde des Données")
                                                                : QStringLiteral("Restauration des Données"));
    m_chkChoix->setText(QStringLiteral("Fichiers .NUM"));
    montreDossier();
    m_etat.Remplissage = 0;
}

void FrmBackUp::montreDossier() {
    const SourcesSauvegarde sources = SourcesSauvegarde::De(m_etat);
    // Without a drive the folder is asked for once Ok is pressed.
    const bool aChoisir =
        m_etat.DossierDisquette.empty() && SupportsAmovibles(sources.media, sources.utilisateur).size() != 1;
    const QString texte = aChoisir ? QStringLiteral("Dossier de sauvegarde choisi après Ok")
                                   : "A:\\ = " + QString::fromStdString(DossierDisquette(m_etat));
    m_libLecteur->setToolTip(texte);
    // A long path is cut in its middle to fit the label's width, and the tooltip keeps it whole.
    m_libLecteur->setText(
        m_libLecteur->fontMetrics().elidedText(texte, Qt::ElideMiddle, m_libLecteur->width()));
}

void FrmBackUp::choisitDossier() {
    std::string dossier;
    // Cancelling the folder dialog leaves both the folder and the label unchanged.
    if (!m_dialogues.choisirDossier("Dossier du lecteur A:\\", DossierDisquette(m_etat), dossier)) return;
    m_etat.DossierDisquette = dossier;
    // Any non-empty folder is stored ending in '/'; an empty answer stays empty.
    if (!m_etat.DossierDisquette.empty() && m_etat.DossierDisquette.back() != '/')
        m_etat.DossierDisquette += '/';
    montreDossier();
}

void FrmBackUp::Fermeture(int16_t annule) {
    // The buttons, the close box and Escape all end here; the flag stops a second call from
    // copying again or calling done() twice.
    if (m_ferme) return;
    m_ferme = true;
    m_etat.Annule = annule;
    // Only Ok with the box ticked copies; Ok with it cleared just closes.
    if (annule == 0 && m_chkChoix->isChecked()) {
        // The callback sets the wait cursor only on a change of state, so two "busy" calls in a
        // row push one cursor, which one "idle" call then removes.
        int attente = 0;
        const bool copie = CopieFichiersNum(
            m_etat, m_dialogues, windowTitle().toStdString(), m_chkChoix->text().toStdString(),
            [&attente](bool occupe) {
                             if (occupe && attente == 0) {
                                 QApplication::setOverrideCursor(Qt::WaitCursor);
                                 attente = 1;
                             } else if (!occupe && attente == 1) {
                                 QApplication::restoreOverrideCursor();
                                 attente = 0;
                             }
            },
            SourcesSauvegarde::De(m_etat));
        // Should the copy end while still busy, the pushed cursor is removed here so the arrow
        // comes back.
        if (attente) QApplication::restoreOverrideCursor();
        // The settings put back are the ones the program keeps, and writes again when it ends.
        if (copie && m_etat.OperationCopie == OperationRestauration) ParamPerso(m_etat, 0);
    }
    hide();
    // Any nonzero code, such as -1, ends the dialog as Rejected; 0 ends it as Accepted.
    done(annule ? QDialog::Rejected : QDialog::Accepted);
}

void FrmBackUp::closeEvent(QCloseEvent* evenement) {
    // The close box acts as Ok, copying if the box is ticked.
    Fermeture(0);
    evenement->accept();
}

void FrmBackUp::reject() {
    // Escape reaches QDialog::reject(), which here takes the Annuler path.
    Fermeture(-1);
}

} // namespace num
