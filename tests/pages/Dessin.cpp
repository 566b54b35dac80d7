#include "Dessin.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace pagestest {

using Texte = num::SurfaceEnregistree::Texte;

namespace {

// Metrics of a font on a 96-dpi picture, kept for the next texts of the same font.
const QFontMetricsF& mesures(const std::string& nom, double taille, bool gras) {
    static const QImage image(1, 1, QImage::Format_RGB32);
    static std::map<std::tuple<std::string, double, bool>, QFontMetricsF> polices;
    const auto cle = std::make_tuple(nom, taille, gras);
    auto i = polices.find(cle);
    if (i == polices.end()) {
        QFont f(QString::fromStdString(nom));
        f.setPointSizeF(taille);
        f.setBold(gras);
        i = polices.emplace(cle, QFontMetricsF(f, &image)).first;
    }
    return i->second;
}

constexpr double TwipsParPixel = 1440.0 / 96.0;

} // namespace

double SurfaceMesuree::TextWidth(const std::string& texte) {
    if (!reelle) return SurfaceEnregistree::TextWidth(texte);
    return mesures(FontName, FontSize, FontBold).horizontalAdvance(QString::fromStdString(texte)) *
           TwipsParPixel;
}

double SurfaceMesuree::TextHeight(const std::string& texte) {
    if (!reelle) return SurfaceEnregistree::TextHeight(texte);
    return mesures(FontName, FontSize, FontBold).height() * TwipsParPixel;
}

double SurfaceMesuree::largeur(const Texte& t) const {
    if (!reelle) return pagestest::largeur(t);
    return mesures(t.police, t.taille, t.gras).horizontalAdvance(QString::fromStdString(t.texte)) *
           TwipsParPixel;
}

double SurfaceMesuree::hauteur(const Texte& t) const {
    if (!reelle) return t.taille * 23;
    return mesures(t.police, t.taille, t.gras).height() * TwipsParPixel;
}

std::string Dessin::lu(int id) const {
    const double x = reperes.RepereX[size_t(id)], y = reperes.RepereY[size_t(id)];
    const Texte* t = texteEn(surface, x, y);
    if (!t) return {};
    std::vector<const Texte*> ligne;
    for (const Texte& u : surface.textes())
        if (std::abs(u.y - t->y) < 1 && u.gras == t->gras && u.taille == t->taille) ligne.push_back(&u);
    std::sort(ligne.begin(), ligne.end(), [](const Texte* a, const Texte* b) { return a->x < b->x; });
    const auto ici = std::find(ligne.begin(), ligne.end(), t);
    auto colle = [this](const Texte* a, const Texte* b) {
        return std::abs(a->x + surface.largeur(*a) - b->x) < 1;
    };
    auto debut = ici, fin = ici + 1;
    while (debut != ligne.begin() && colle(*(debut - 1), *debut))
        --debut;
    while (fin != ligne.end() && colle(*(fin - 1), *fin))
        ++fin;
    std::string r;
    for (auto i = debut; i != fin; ++i)
        r += (*i)->texte;
    return r;
}

std::vector<std::string> Dessin::defautsDeMiseEnPage() const {
    std::vector<std::string> defauts;
    // Each text's box, measured once; vertically only its ink, without the leading above and below.
    struct Boite {
        const Texte* t;
        double x1, x2, y1, y2;
    };
    std::vector<Boite> boites;
    for (const Texte& t : surface.textes()) {
        const double l = surface.largeur(t), h = surface.hauteur(t);
        if (t.x < page.CadreGauche || t.x + l > page.CadreDroite + 1 || t.y < page.CadreHaut ||
            t.y + h > page.CadreBas)
            defauts.push_back("hors du cadre : " + t.texte);
        // Blanks between words and texts at the smallest size, which may overflow their cells as the pages
        // allow, are not compared.
        if (t.texte != " " && t.taille > 6.75)
            boites.push_back({&t, t.x, t.x + l, t.y + 0.2 * h, t.y + 0.8 * h});
    }
    for (size_t i = 0; i < boites.size(); ++i) {
        const Boite& a = boites[i];
        for (size_t j = i + 1; j < boites.size(); ++j) {
            const Boite& b = boites[j];
            // A printed mark draws its value once more in bold on itself.
            if (a.t->texte == b.t->texte && std::abs(a.x1 - b.x1) < 1 && std::abs(a.y1 - b.y1) < 1) continue;
            if (a.x2 > b.x1 + 1 && b.x2 > a.x1 + 1 && a.y2 > b.y1 && b.y2 > a.y1)
                defauts.push_back("chevauchement : " + a.t->texte + " / " + b.t->texte);
        }
    }
    for (const auto& l : surface.traits()) {
        const double x1 = std::min(l.x1, l.x2), x2 = std::max(l.x1, l.x2);
        const double y1 = std::min(l.y1, l.y2), y2 = std::max(l.y1, l.y2);
        if (x1 < page.CadreGauche - 1 || x2 > page.CadreDroite + 1 || y1 < page.CadreHaut - 1 ||
            y2 > page.CadreBas + 1)
            defauts.push_back("trait hors du cadre : " + std::to_string(int(l.x1)) + "," +
                              std::to_string(int(l.y1)) + " " + std::to_string(int(l.x2)) + "," +
                              std::to_string(int(l.y2)));
    }
    for (const auto& c : surface.cercles())
        if (c.cx - c.rayon < page.CadreGauche || c.cx + c.rayon > page.CadreDroite ||
            c.cy - c.rayon < page.CadreHaut || c.cy + c.rayon > page.CadreBas)
            defauts.push_back("cercle hors du cadre");
    return defauts;
}

} // namespace pagestest
