#pragma once

#include <cstdint>
#include <string>

namespace num {

// A drawing surface measured in twips (1/1440 inch), with a current position and a current font, on
// which study pages are written once for screen, printer, PDF, PNG and SVG. Texts are UTF-8. Colours
// are 0x00BBGGRR, as the settings file stores them.
//
// Like the classic picture-box model: Print writes at (CurrentX, CurrentY) with the top of the text
// there and moves the position; Line and Circle leave the position on their last point.
class Surface {
public:
    virtual ~Surface() = default;

    // Current position, twips.
    double CurrentX = 0;
    double CurrentY = 0;

    // Current font.
    std::string FontName = "Arial";
    double FontSize = 9.5; // points
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontTransparent = true; // false: the text's box is painted with BackColor first

    int32_t ForeColor = 0x000000;
    int32_t BackColor = 0xFFFFFF;
    int32_t FillColor = 0x000000;
    int FillStyle = 1; // 0 solid (FillColor), 1 transparent
    int DrawWidth = 1; // line width in screen pixels

    // Prints at the current position. With a line end the position goes to the left edge of the next
    // line; without, it moves right by the text's width.
    void Print(const std::string& texte, bool finLigne = false);

    virtual double TextWidth(const std::string& texte) = 0;
    virtual double TextHeight(const std::string& texte) = 0;

    // A line, or with boite the rectangle of the two corners, in a colour (-1: ForeColor).
    void Line(double x1, double y1, double x2, double y2, int32_t couleur = -1, bool boite = false);
    // A line from the current position (the end of the previous line) to (x2, y2).
    void LineVers(double x2, double y2, int32_t couleur = -1);
    // A circle, or an arc from angle debut to fin (radians, counter-clockwise from 3 o'clock) when they
    // differ.
    void Circle(double cx, double cy, double rayon, int32_t couleur = -1, double debut = 0, double fin = 0);

    // Clears the surface to BackColor and puts the position at the top left.
    virtual void Cls() = 0;

    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // Twips per device pixel along x (15 on a 96-dpi screen); the pages choose their scale from it.
    virtual double TwipsPerPixelX() const = 0;

    // Ends the document (printer, PDF, SVG); nothing on a screen surface.
    virtual void EndDoc() {}
    // Throws the current document away: nothing more of it is printed.
    virtual void KillDoc() {}
    // True when the device could not be drawn on (a file that cannot be written, a printer that
    // refused the document).
    virtual bool Echec() const { return false; }
    // True for the printer and the files that stand for it.
    virtual bool EstImprimante() const { return false; }

protected:
    virtual void dessineTexte(double x, double y, const std::string& texte) = 0;
    virtual void dessineTrait(double x1, double y1, double x2, double y2, int32_t couleur, bool boite) = 0;
    virtual void dessineCercle(double cx, double cy, double rayon, int32_t couleur, double debut,
                               double fin) = 0;
};

} // namespace num
