#pragma once

#include "pages/Surface.h"

#include <string>
#include <vector>

namespace num {

// A surface that draws nothing and keeps everything a page asked for, so tests can check what a page
// shows. Metrics are those of a fixed-pitch font: a character is 0.6 of the size wide, a line 1.15 of
// the size high (in twips, size x 20), whatever the font name.
class SurfaceEnregistree : public Surface {
public:
    struct Texte {
        double x, y;
        std::string texte;
        std::string police;
        double taille;
        bool gras, italique, souligne;
        int32_t couleur;
    };
    struct Trait {
        double x1, y1, x2, y2;
        int32_t couleur;
        bool boite;
        int epaisseur;
    };
    struct Cercle {
        double cx, cy, rayon;
        int32_t couleur;
        double debut, fin;
    };

    SurfaceEnregistree(double largeurTwips, double hauteurTwips, double twipsParPixel = 15,
                       bool imprimante = false);

    double TextWidth(const std::string& texte) override;
    double TextHeight(const std::string& texte) override;
    void Cls() override;
    double ScaleWidth() const override { return m_largeur; }
    double ScaleHeight() const override { return m_hauteur; }
    double TwipsPerPixelX() const override { return m_twipsParPixel; }
    void EndDoc() override { ++m_finsDocument; }
    void KillDoc() override { ++m_abandons; }
    bool EstImprimante() const override { return m_imprimante; }

    const std::vector<Texte>& textes() const { return m_textes; }
    const std::vector<Trait>& traits() const { return m_traits; }
    const std::vector<Cercle>& cercles() const { return m_cercles; }
    int effacements() const { return m_effacements; }
    int finsDocument() const { return m_finsDocument; }
    int abandons() const { return m_abandons; }
    // Drawings recorded since the last Cls.
    bool vide() const { return m_textes.empty() && m_traits.empty() && m_cercles.empty(); }

    // The first text equal to t, or nullptr.
    const Texte* cherche(const std::string& t) const;

protected:
    void dessineTexte(double x, double y, const std::string& texte) override;
    void dessineTrait(double x1, double y1, double x2, double y2, int32_t couleur, bool boite) override;
    void dessineCercle(double cx, double cy, double rayon, int32_t couleur, double debut,
                       double fin) override;

private:
    double m_largeur, m_hauteur, m_twipsParPixel;
    bool m_imprimante;
    std::vector<Texte> m_textes;
    std::vector<Trait> m_traits;
    std::vector<Cercle> m_cercles;
    int m_effacements = 0;
    int m_finsDocument = 0;
    int m_abandons = 0;
};

} // namespace num
