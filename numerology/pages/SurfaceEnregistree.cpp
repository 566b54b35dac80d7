/*
 * Serves tests: text is measured with fixed-pitch arithmetic, and every text, line and circle is
 * stored with the font and colour of that moment, for a test to read back. Cls empties the lists
 * and counts the clears.
 */
#include "pages/SurfaceEnregistree.h"

namespace num {

namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
int caracteres(const std::string& t) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so "é" (two bytes) counts as one
    // character.
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

SurfaceEnregistree::SurfaceEnregistree(double largeurTwips, double hauteurTwips, double twipsParPixel,
                                       bool imprimante)
    : m_largeur(largeurTwips), m_hauteur(hauteurTwips), m_twipsParPixel(twipsParPixel),
      m_imprimante(imprimante) {}

double SurfaceEnregistree::TextWidth(const std::string& texte) {
    // 12 twips per point per character is 0.6 x size x 20: at 9.5 points, "AB" is 2 x 9.5 x 12 =
    // 228 twips wide.
    return caracteres(texte) * FontSize * 12;
}

double SurfaceEnregistree::TextHeight(const std::string&) {
    // 23 = 1.15 x 20 and does not depend on the text: at 9.5 points a line is 218.5 twips high.
    return FontSize * 23;
}

void SurfaceEnregistree::Cls() {
    CurrentX = 0;
    CurrentY = 0;
    m_textes.clear();
    m_traits.clear();
    m_cercles.clear();
    ++m_effacements;
}

const SurfaceEnregistree::Texte* SurfaceEnregistree::cherche(const std::string& t) const {
    for (const auto& x : m_textes)
        if (x.texte == t) return &x;
    return nullptr;
}

void SurfaceEnregistree::dessineTexte(double x, double y, const std::string& texte) {
    m_textes.push_back({x, y, texte, FontName, FontSize, FontBold, FontItalic, FontUnderline, ForeColor});
}

void SurfaceEnregistree::dessineTrait(double x1, double y1, double x2, double y2, int32_t couleur,
                                      bool boite) {
    m_traits.push_back({x1, y1, x2, y2, couleur, boite, DrawWidth});
}

void SurfaceEnregistree::dessineCercle(double cx, double cy, double rayon, int32_t couleur, double debut,
                                       double fin) {
    m_cercles.push_back({cx, cy, rayon, couleur, debut, fin});
}

} // namespace num
