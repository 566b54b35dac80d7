#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace num {

struct EtatAppli;

// Window geometry is given in twips (1/1440 inch); the screen has 15 twips to a pixel.
inline int Twips(int twips) {
    return (twips + 7) / 15;
}
inline QRect Twips(int gauche, int haut, int largeur, int hauteur) {
    return {Twips(gauche), Twips(haut), Twips(largeur), Twips(hauteur)};
}

// The dialogs' face ("MS Sans Serif", or its metric-compatible stand-in) at a size in points, measured
// in pixels like the twips above so that texts keep their place among the controls.
QFont PoliceDialogue(double points, bool gras = false, bool italique = false);

// Standard dialog set-up, run while a dialog loads: the child named "CmdOk" becomes the default button,
// "CmdCan" is captioned "&Annuler" and answers Esc, "CmdAid" is captioned "Aide" (names compared without
// regard to case; a missing one is skipped), and the window is centred horizontally at 35 % of the free
// height. Marks the controls as being filled and clears Annule.
void PrepareDialogue(QWidget* fenetre, EtatAppli& etat);

// Centring only (the top may go above the screen when the window is taller than it), with the same flags.
void CentreFenetre(QWidget* fenetre, EtatAppli& etat);

// The placement shared by both: left = (screen width - width) / 2, top = (screen height - height) x 0.35.
QPoint PositionDialogue(const QSize& ecran, const QSize& fenetre, bool hautPositif);

} // namespace num
