#pragma once

#include "pages/Surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>
#include <memory>
#include <unordered_map>
#include <vector>

class QPaintDevice;

namespace num {

// The drawing model over a QPainter. Subclasses own or receive the device; the painter is opened on
// first use. Coordinates are twips converted to device pixels at the device's resolution, so fonts keep
// their point sizes on every device.
class SurfacePeintre : public Surface {
public:
    ~SurfacePeintre() override;

    double TextWidth(const std::string& texte) override;
    double TextHeight(const std::string& texte) override;
    void Cls() override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double TwipsPerPixelX() const override;
    void EndDoc() override;
    bool Echec() const override { return m_echec; }

protected:
    // dpi: the resolution at which twips are converted for this device.
    SurfacePeintre(QPaintDevice* device, double dpi);
    void setDevice(QPaintDevice* device, double dpi);
    // Opens the painter if needed; false when the device cannot be painted on.
    bool prepare();
    void ferme();
    bool m_fini = false; // the document was ended or thrown away

    void dessineTexte(double x, double y, const std::string& texte) override;
    void dessineTrait(double x1, double y1, double x2, double y2, int32_t couleur, bool boite) override;
    void dessineCercle(double cx, double cy, double rayon, int32_t couleur, double debut,
                       double fin) override;

private:
    struct Police {
        std::string nom;
        double taille;
        bool gras, italique, souligne;
        QFont font;
        std::unique_ptr<QFontMetricsF> mesures;
        // Pages draw the same short texts (digits, separators) over and over: their layout and width
        // are kept.
        std::unordered_map<std::string, QStaticText> textes;
        std::unordered_map<std::string, double> largeurs;
    };
    Police& police();
    QPen stylo(int32_t couleur) const;
    double px(double twips) const { return twips * m_pixelsParTwip; }

    QPaintDevice* m_device = nullptr;
    double m_dpi = 96;
    double m_pixelsParTwip = 96.0 / 1440.0;
    QPainter m_painter;
    bool m_echec = false;
    std::vector<std::unique_ptr<Police>> m_polices;
    Police* m_derniere = nullptr;
};

} // namespace num
