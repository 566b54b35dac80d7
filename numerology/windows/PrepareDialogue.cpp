/*
 * Sets dialogs up as they load. It finds their standard buttons by object name, captions them,
 * gives Cancel the Esc key, and places the window on its screen's free area. PrepareDialogue and
 * CentreFenetre share one placement through place and PositionDialogue, differing only in whether
 * a negative top is clamped to zero.
 */
#include "windows/PrepareDialogue.h"

#include "files/EtatAppli.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

namespace num {
namespace {

// Searches every descendant, not only direct children, and returns the first name match; nullptr
// makes callers skip that control.
QWidget* enfant(QWidget* fenetre, const QString& nom) {
    const auto enfants = fenetre->findChildren<QWidget*>();
    for (QWidget* w : enfants)
        if (w->objectName().compare(nom, Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

// Falls back to the primary screen when the widget has none yet; with no screen at all the window
// stays where it is.
void place(QWidget* fenetre, bool hautPositif) {
    QScreen* ecran = fenetre->screen() ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (!ecran) return;
    const QRect zone = ecran->availableGeometry();
    const QPoint p = PositionDialogue(zone.size(), fenetre->frameGeometry().size(), hautPositif);
    fenetre->move(zone.topLeft() + p);
}

} // namespace

QFont PoliceDialogue(double points, bool gras, bool italique) {
    QFont f;
    f.setFamilies(
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // 96 pixels per inch, rounded: 8 points gives 8 × 96 / 72 + 0.5 = 11.17, so 11 pixels.
    f.setPixelSize(static_cast<int>(points * 96 / 72 + 0.5));
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

QPoint PositionDialogue(const QSize& ecran, const QSize& fenetre, bool hautPositif) {
    const int gauche = (ecran.width() - fenetre.width()) / 2;
    // Screen 768 high, window 300: (768 - 300) × 0.35 = 163.8, truncated to 163.
    int haut = static_cast<int>((ecran.height() - fenetre.height()) * 0.35);
    if (hautPositif && haut < 0) haut = 0;
    return {gauche, haut};
}

void PrepareDialogue(QWidget* fenetre, EtatAppli& etat) {
    etat.Remplissage = -1;
    etat.Annule = 0;
    if (auto* ok = qobject_cast<QPushButton*>(enfant(fenetre, "CmdOk"))) {
        ok->setDefault(true);
        ok->setAutoDefault(true);
    }
    if (auto* can = qobject_cast<QAbstractButton*>(enfant(fenetre, "CmdCan"))) {
        can->setText(QStringLiteral("&Annuler"));
        // Parented to the window, so the shortcut lives as long as it does; a hidden or disabled
        // Cancel ignores Esc.
        auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), fenetre);
        esc->setObjectName(QStringLiteral("raccourciAnnuler"));
        QObject::connect(esc, &QShortcut::activated, can, [can] {
            if (can->isVisible() && can->isEnabled()) can->click();
        });
    }
    if (auto* aide = qobject_cast<QAbstractButton*>(enfant(fenetre, "CmdAid")))
        aide->setText(QStringLiteral("Aide"));
    place(fenetre, true);
}

void CentreFenetre(QWidget* fenetre, EtatAppli& etat) {
    etat.Remplissage = -1;
    etat.Annule = 0;
    place(fenetre, false);
}

} // namespace num
