/*
 * Builds a fixed-size, modeless about dialog from labels and buttons placed with Twips geometry,
 * then fills in the application title and the version numbers. Montre keeps at most one box per
 * QPointer: it creates the box on the first call and otherwise raises the existing one. OK,
 * Annuler and Escape (through reject) all end in ferme. Ferme hides the box and schedules its
 * deletion, after which the QPointer reads null and the next Montre builds a fresh box.
 */
#include "windows/AboutBox.h"

#include "files/EtatAppli.h"
#include "windows/PrepareDialogue.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace num {
namespace {

// Every label is centred and word-wrapped. The jaune flag adds an opaque yellow background with
// black text.
QLabel* etiquette(QWidget* parent, const char* nom, const QRect& r, bool jaune) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    if (jaune) {
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background-color: #FFFF00; color: black;"));
    }
    return l;
}

// When the application has no window icon, the style's information icon is used instead. The
// pixmap is 4 pixels smaller than the label in each direction, which leaves a 2-pixel margin.
QLabel* icone(QWidget* parent, const char* nom, const QRect& r) {
    auto* l = etiquette(parent, nom, r, true);
    QIcon i = QApplication::windowIcon();
    if (i.isNull()) i = parent->style()->standardIcon(QStyle::SP_MessageBoxInformation);
    l->setPixmap(i.pixmap(r.size() - QSize(4, 4)));
    return l;
}

} // namespace

AboutBox::AboutBox(EtatAppli& etat, QWidget* parent) : QDialog(parent), m_etat(etat) {
    setObjectName(QStringLiteral("AboutBox"));
    setModal(false);
    // CustomizeWindowHint with only WindowTitleHint leaves a title bar with no close or system
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 10));
    setFixedSize(Twips(6615), Twips(4845));

    icone(this, "picIcon", Twips(225, 225, 540, 540));
    icone(this, "Picture1", Twips(5760, 225, 540, 540));
    QLabel* titre = etiquette(this, "lblTitle", Twips(1050, 240, 4425, 480), false);
    titre->setStyleSheet(QStringLiteral("color: black;"));
    QLabel* version = etiquette(this, "lblVersion", Twips(1050, 780, 4425, 225), false);
    etiquette(this, "LabRegister", Twips(135, 1125, 6360, 1170), true)
        ->setText(QStringLiteral("Numérologie Natale ou Prévisionnelle"));
    etiquette(this, "LabAlea", Twips(106, 2700, 6389, 225), true)
        ->setText(QString::fromStdString(etat.AdresseSupport));
    auto* ligne = new QFrame(this);
    ligne->setObjectName(QStringLiteral("Line2"));
    ligne->setFrameShape(QFrame::HLine);
    ligne->setGeometry(Twips(135), Twips(3375) - 1, Twips(6435 - 135), 2);

    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(Twips(5235, 3510, 1260, 345));
    auto* annuler = new QPushButton(QStringLiteral("A&nnuler"), this);
    annuler->setObjectName(QStringLiteral("CmdCan"));
    annuler->setGeometry(Twips(5220, 3960, 1260, 345));
    connect(m_cmdOK, &QPushButton::clicked, this, &AboutBox::ferme);
    connect(annuler, &QPushButton::clicked, this, &AboutBox::ferme);
    m_cmdOK->installEventFilter(this);
    setTabOrder(m_cmdOK, annuler);

    PrepareDialogue(this, m_etat);
    const QString application = QString::fromUtf8(TitreAppli);
    setWindowTitle("A propos de " + application);
    version->setText(
        QStringLiteral("Version %1.%2.%3").arg(VersionMajeure).arg(VersionMineure).arg(Revision));
    titre->setText(application);
    m_cmdOK->setFocus();
}

AboutBox* AboutBox::Montre(QPointer<AboutBox>& ouverte, EtatAppli& etat, QWidget* parent) {
    if (!ouverte) ouverte = new AboutBox(etat, parent);
    ouverte->show();
    ouverte->raise();
    ouverte->activateWindow();
    return ouverte;
}

// Any character typed on "&OK" closes the box, as Enter does.
bool AboutBox::eventFilter(QObject* objet, QEvent* evenement) {
    // Only keys that produce a printable character are taken. Tab, the arrow keys and other keys
    // without text go on to the normal handling, so focus can still leave the button.
    if (objet == m_cmdOK && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        if (!touche->text().isEmpty() && touche->text().at(0).isPrint()) {
            m_cmdOK->click();
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void AboutBox::reject() {
    ferme();
}

// Unloads the box (it has no close box to go through).
void AboutBox::ferme() {
    // Both buttons and Escape end up here, so the same value is stored however the box is closed.
    m_etat.Annule = -1;
    hide();
    // Deletion is deferred because ferme runs inside the button's clicked signal. Once the object
    // is gone, the QPointer that the caller passes to Montre reads null.
    deleteLater();
}

} // namespace num
