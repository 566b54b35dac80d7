#pragma once

#include "pages/SurfacePeintre.h"

#include <QPicture>
#include <functional>
#include <string>

namespace num {

// The screen page recorded as drawing commands, at 96 dpi like the screen picture, so that a document
// can replay it at any size on its own painter: lines and texts stay vectors in a PDF.
class SurfaceFigure : public SurfacePeintre {
public:
    SurfaceFigure(int largeurPixels, int hauteurPixels);

    // The recording (the painter is closed first). Its size is the one given.
    const QPicture& figure();
    QSize taille() const { return {m_largeur, m_hauteur}; }

    double ScaleWidth() const override;
    double ScaleHeight() const override;

    // Rewrites every text before it is measured and drawn (a document's typography); the page's layout
    // follows the rewritten widths.
    void setLegendes(std::function<std::string(const std::string&)> reecrit) { m_legendes = std::move(reecrit); }
    double TextWidth(const std::string& texte) override;
    // The lowest point drawn, in pixels from the top, leaving out what reaches the page's last eighth
    // (the frame): where a page drawn tall enough ends.
    double basDuContenu() const;

protected:
    void dessineTexte(double x, double y, const std::string& texte) override;
    void dessineTrait(double x1, double y1, double x2, double y2, int32_t couleur, bool boite) override;
    void dessineCercle(double cx, double cy, double rayon, int32_t couleur, double debut,
                       double fin) override;

private:
    std::string legende(const std::string& texte) const { return m_legendes ? m_legendes(texte) : texte; }
    void atteint(double bas) {
        if (bas < 0.875 * ScaleHeight() && bas > m_bas) m_bas = bas;
    }
    std::function<std::string(const std::string&)> m_legendes;
    double m_bas = 0; // twips
    QPicture m_figure;
    int m_largeur, m_hauteur;
};

} // namespace num
