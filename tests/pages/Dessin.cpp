#include "Dessin.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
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

// True when the segment from (x1, y1) to (x2, y2) enters the rectangle (clipping of the segment's
// parameter against each side).
bool coupe(double x1, double y1, double x2, double y2, double gauche, double droite, double haut,
           double bas) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - gauche, droite - x1, y1 - haut, bas - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    return true;
}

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

std::vector<std::string> Dessin::defautsDeMiseEnPage(bool traitsAussi) const {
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
        if (t.texte != " " && (traitsAussi || t.taille > 6.75))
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

    if (!traitsAussi) return defauts;
    // Lines, boxes and marks drawn across a text. A text's ink is inside its box by a twip on each side,
    // so that a cell's border touching its text is not taken for a crossing.
    auto traverse = [&](double x1, double y1, double x2, double y2) -> const Texte* {
        for (const Boite& b : boites)
            if (b.t->texte.find_first_not_of(' ') != std::string::npos &&
                coupe(x1, y1, x2, y2, b.x1 + 1, b.x2 - 1, b.y1 + 1, b.y2 - 1))
                return b.t;
        return nullptr;
    };
    for (const auto& l : surface.traits()) {
        std::vector<std::array<double, 4>> cotes = {{l.x1, l.y1, l.x2, l.y2}};
        if (l.boite)
            cotes = {{l.x1, l.y1, l.x2, l.y1},
                     {l.x2, l.y1, l.x2, l.y2},
                     {l.x2, l.y2, l.x1, l.y2},
                     {l.x1, l.y2, l.x1, l.y1}};
        for (const auto& c : cotes)
            if (const Texte* t = traverse(c[0], c[1], c[2], c[3])) {
                defauts.push_back("trait sur le texte : " + t->texte + " (" + std::to_string(int(c[0])) +
                                  "," + std::to_string(int(c[1])) + " " + std::to_string(int(c[2])) + "," +
                                  std::to_string(int(c[3])) + ")");
                break;
            }
    }
    for (const auto& c : surface.cercles()) {
        // Points along the arc, counter-clockwise from 3 o'clock with y going down.
        const double debut = c.debut, fin = c.debut == c.fin ? c.debut + 2 * std::numbers::pi : c.fin;
        for (int i = 0; i < 72; ++i) {
            const double a = debut + (fin - debut) * i / 71.0;
            const double x = c.cx + c.rayon * std::cos(a), y = c.cy - c.rayon * std::sin(a);
            if (const Texte* t = traverse(x, y, x, y)) {
                defauts.push_back("marque sur le texte : " + t->texte);
                break;
            }
        }
    }
    return defauts;
}

} // namespace pagestest
