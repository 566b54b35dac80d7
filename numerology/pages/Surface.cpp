/*
 * Holds the part every surface shares: the text, line and circle calls update the current position
 * and pass the drawing to the device's protected hooks.
 */
#include "pages/Surface.h"

namespace num {

void Surface::Print(const std::string& texte, bool finLigne) {
    if (!texte.empty()) dessineTexte(CurrentX, CurrentY, texte);
    if (finLigne) {
        // An empty text still moves down by the height of "X", so Print("", true) leaves a blank
        // line.
        CurrentY += TextHeight(texte.empty() ? std::string("X") : texte);
        CurrentX = 0;
    } else {
        CurrentX += TextWidth(texte);
    }
}

void Surface::Line(double x1, double y1, double x2, double y2, int32_t couleur, bool boite) {
    dessineTrait(x1, y1, x2, y2, couleur < 0 ? ForeColor : couleur, boite);
    CurrentX = x2;
    CurrentY = y2;
}

void Surface::LineVers(double x2, double y2, int32_t couleur) {
    Line(CurrentX, CurrentY, x2, y2, couleur);
}

void Surface::Circle(double cx, double cy, double rayon, int32_t couleur, double debut, double fin) {
    dessineCercle(cx, cy, rayon, couleur < 0 ? ForeColor : couleur, debut, fin);
    CurrentX = cx;
    CurrentY = cy;
}

} // namespace num
