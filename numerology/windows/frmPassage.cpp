/*
 * Builds a modal window asking for the first and last year of the current study and stores them in
 * the shared EtatAppli. The constructor fills both boxes from the chart's Plage (slots 0–1 for
 * study 3, 2–3 for study 4) or from the life-line range. OK accepts only when ControleAnnees
 * passes. done checks again on every close and stores valid years in the same slots.
 */
#include "windows/frmPassage.h"

#include "calc/AnneesDeVie.h"
#include "files/EtatAppli.h"
#include "files/Texte.h"
#include "pages/LigneDeVie.h"
#include "platform/Dialogues.h"
#include "windows/PrepareDialogue.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace num {

frmPassage::frmPassage(EtatAppli& etat, plat::Dialogues& dialogues, QWidget* parent)
    : QDialog(parent), m_etat(etat), m_dialogues(dialogues) {
    setObjectName(QStringLiteral("frmPassage"));
    setModal(true);
    setFont(PoliceDialogue(9.75));
    setFixedSize(Twips(3525), Twips(2145));

    auto* de = new QLabel(QStringLiteral("De"), this);
    de->setObjectName(QStringLiteral("Label1"));
    de->setGeometry(Twips(315, 675, 375, 240));
    m_txtAnDeb = new QLineEdit(this);
    m_txtAnDeb->setObjectName(QStringLiteral("txtAnDeb"));
    m_txtAnDeb->setGeometry(Twips(720, 630, 870, 375));
    auto* a = new QLabel(QStringLiteral("A"), this);
    a->setObjectName(QStringLiteral("Label2"));
    a->setGeometry(Twips(1800, 675, 195, 240));
    m_txtAnFin = new QLineEdit(this);
    m_txtAnFin->setObjectName(QStringLiteral("TxtAnFin"));
    m_txtAnFin->setGeometry(Twips(2160, 630, 870, 375));
    auto* annuler = new QPushButton(QStringLiteral("A&nnuler"), this);
    annuler->setObjectName(QStringLiteral("cmdCancel"));
    annuler->setGeometry(Twips(630, 1485, 1095, 375));
    // Only OK is a default button, so Enter typed in either year box presses OK, not "A&nnuler".
    annuler->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(Twips(2025, 1485, 1095, 375));
    ok->setDefault(true);
    // Each box is named by its label, for screen readers.
    de->setBuddy(m_txtAnDeb);
    a->setBuddy(m_txtAnFin);
    m_txtAnDeb->setAccessibleName(QStringLiteral("De (première année)"));
    m_txtAnFin->setAccessibleName(QStringLiteral("A (dernière année)"));
    setTabOrder(m_txtAnDeb, m_txtAnFin);
    setTabOrder(m_txtAnFin, annuler);
    setTabOrder(annuler, ok);
    // Through the filter, a box's whole text is selected each time it gets focus, so a typed year
    // replaces the old one.
    m_txtAnDeb->installEventFilter(this);
    m_txtAnFin->installEventFilter(this);

    // ControleAnnees sets valide to -1 only when both years pass. On failure it has already shown
    // the message and focused the wrong box, so the window stays open.
    connect(ok, &QPushButton::clicked, this, [this] {
        int16_t valide = 0;
        ControleAnnees(valide);
        if (valide) accept();
    });
    // QDialog::reject is called by name, which skips frmPassage::reject, so Annule is set here.
    // done still runs through QDialog and stores valid years.
    connect(annuler, &QPushButton::clicked, this, [this] {
        m_etat.Annule = -1;
        QDialog::reject();
    });

    if (QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().topLeft() +
             PositionDialogue(ecran->availableGeometry().size(), size(), false));
    // Reset on each opening, so a cancel from an earlier window does not carry over.
    m_etat.Annule = 0;
    const auto& plage = m_etat.ThemeCourant.Plage;
    // For any other EtudeCourante both boxes start empty and no title is set here.
    if (m_etat.EtudeCourante == 3) {
        setWindowTitle(QStringLiteral("Cycles de Lettres"));
        m_txtAnDeb->setText(QString::number(plage[0]));
        m_txtAnFin->setText(QString::number(plage[1]));
    } else if (m_etat.EtudeCourante == 4) {
        setWindowTitle(QStringLiteral("Etude Année par Année"));
        m_txtAnDeb->setText(QString::number(plage[2]));
        m_txtAnFin->setText(QString::number(plage[3]));
    } else if (m_etat.EtudeCourante == EtudeLigneDeVie) {
        setWindowTitle(QStringLiteral("Ligne de vie"));
        const PlageVie vie = PlageLigneDeVie(m_etat.ThemeCourant, m_etat.PlageVieChoisie);
        m_txtAnDeb->setText(QString::number(vie.Debut));
        m_txtAnFin->setText(QString::number(vie.Fin));
    }
    m_txtAnDeb->setFocus();
}

void frmPassage::ControleAnnees(int16_t& ok) {
    // Starts as valid, and each failing check sets 0. Only the first failing check is reported:
    // birth 1950 with years 1940 to 1930 reports only the start year.
    ok = -1;
    const int16_t naissance = m_etat.ThemeCourant.AnneeNaiss;
    const double debut = ValeurNumerique(m_txtAnDeb->text().toStdString());
    const double fin = ValeurNumerique(m_txtAnFin->text().toStdString());
    auto refuse = [&](const std::string& message, QLineEdit* champ) {
        m_dialogues.message(message, plat::BtnOk, "");
        ok = 0;
        champ->setFocus();
    };
    // The order matters. Once naissance (an int16) ≤ debut ≤ fin ≤ 32767 holds, both years lie in
    // the 16-bit range before ArrondiEntier16 rounds them.
    if (debut < naissance) {
        refuse("L'année de départ des prévisions ne peut être antérieure à la date de naissance (" +
                   std::to_string(naissance) + ")",
               m_txtAnDeb);
    } else if (fin < debut) {
        refuse("L'année de fin des prévisions ne peut être antérieure à l'année de début des prévisions",
               m_txtAnFin);
    } else if (fin > 32767) {
        // A chart keeps its years in 16 bits: refuse rather than store a different year.
        refuse("Année incorrecte", m_txtAnFin);
    } else if (m_etat.EtudeCourante == EtudeLigneDeVie &&
               ArrondiEntier16(fin) - ArrondiEntier16(debut) + 1 > AnneesMaxLigneDeVie) {
        // Reached when the rounded span, both ends counted (2000 to 2030 makes 31 years), exceeds
        // AnneesMaxLigneDeVie.
        refuse("La ligne de vie ne peut couvrir plus de " + std::to_string(AnneesMaxLigneDeVie) + " années",
               m_txtAnFin);
    }
}

// Closing, however it comes, stores two valid years; invalid ones are reported and dropped.
void frmPassage::done(int resultat) {
    // The check and the storing happen only on the first done; a later call only closes.
    if (!m_decharge) {
        m_decharge = true;
        int16_t ok = 0;
        // After OK the years were already checked, so no message shows twice. After Annuler, Esc
        // or the close box, an invalid pair is reported here and nothing is stored.
        ControleAnnees(ok);
        if (ok) {
            const int16_t debut = ArrondiEntier16(ValeurNumerique(m_txtAnDeb->text().toStdString()));
            const int16_t fin = ArrondiEntier16(ValeurNumerique(m_txtAnFin->text().toStdString()));
            auto& plage = m_etat.ThemeCourant.Plage;
            if (m_etat.EtudeCourante == 3) {
                plage[0] = debut;
                plage[1] = fin;
            } else if (m_etat.EtudeCourante == 4) {
                plage[2] = debut;
                plage[3] = fin;
            } else if (m_etat.EtudeCourante == EtudeLigneDeVie) {
                // The life line's range goes to the application state, with the chart's birth year
                // as third member.
                m_etat.PlageVieChoisie = {debut, fin, m_etat.ThemeCourant.AnneeNaiss};
            }
        }
    }
    QDialog::done(resultat);
}

void frmPassage::closeEvent(QCloseEvent* evenement) {
    // QDialog::closeEvent calls reject, so the flag must be set first for reject to see that the
    // close box was used.
    m_parFermeture = true;
    QDialog::closeEvent(evenement);
}

// Esc is "A&nnuler"; the close box closes without cancelling.
void frmPassage::reject() {
    if (!m_parFermeture) m_etat.Annule = -1;
    QDialog::reject();
}

bool frmPassage::eventFilter(QObject* objet, QEvent* evenement) {
    if (evenement->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(objet)) QTimer::singleShot(0, e, &QLineEdit::selectAll);
    return QDialog::eventFilter(objet, evenement);
}

} // namespace num
