/*
 * Implements the measuring surface of the test drawing and its two inspections of a drawn page.
 * With reelle off, text sizes come from the recording surface's own measures, with a height of
 * taille times 23. With it on, they come from Qt font metrics on a tiny image, converted to twips
 * at 15 per pixel. lu finds the text under a registered point and joins its touching neighbours on
 * the same line. defautsDeMiseEnPage measures every text once, then reports texts leaving the
 * frame, overlapping texts, and lines or circles running through a text's ink.
 */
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
    // A 1 by 1 image is enough as the paint device: the metrics only need its resolution, not its
    // pixels.
    static const QImage image(1, 1, QImage::Format_RGB32);
    // The cache lives for the whole test run. A std::map keeps references to its elements valid
    // across later insertions, so returning a reference is sound.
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

// 1440 twips per inch over 96 pixels per inch gives 15, the same scale the drawing passes to its
// surface.
constexpr double TwipsParPixel = 1440.0 / 96.0;

} // namespace

double SurfaceMesuree::TextWidth(const std::string& texte) {
    if (!reelle) return SurfaceEnregistree::TextWidth(texte);
    return mesures(FontName, FontSize, FontBold).horizontalAdvance(QString::fromStdString(texte)) *
           TwipsParPixel;
}

double SurfaceMesuree::TextHeight(const std::string& texte) {
    if (!reelle) return SurfaceEnregistree::TextHeight(texte);
    // The height depends on font and size only, not on the text measured.
    return mesures(FontName, FontSize, FontBold).height() * TwipsParPixel;
}

double SurfaceMesuree::largeur(const Texte& t) const {
    if (!reelle) return pagestest::largeur(t);
    return mesures(t.police, t.taille, t.gras).horizontalAdvance(QString::fromStdString(t.texte)) *
           TwipsParPixel;
}

double SurfaceMesuree::hauteur(const Texte& t) const {
    // Fixed-pitch estimate: a 10-point text is 230 twips high.
    if (!reelle) return t.taille * 23;
    return mesures(t.police, t.taille, t.gras).height() * TwipsParPixel;
}

SurfaceMesuree::Encre SurfaceMesuree::encre(const Texte& t) const {
    const double l = largeur(t), h = hauteur(t);
    if (!reelle)
        return {t.x + 0.04 * h, t.x + l - 0.04 * h, t.y + 0.2 * h, t.y + (t.souligne ? 0.9 : 0.8) * h};
    const QFontMetricsF& m = mesures(t.police, t.taille, t.gras);
    const QRectF r = m.tightBoundingRect(QString::fromStdString(t.texte));
    // An underline may reach below the glyphs, so the lower of the glyph bottom and the
    // underline's bottom edge is kept.
    const double bas = t.souligne ? std::max(r.bottom(), m.underlinePos() + m.lineWidth()) : r.bottom();
    // The tight rectangle is measured from the baseline, so adding the ascent turns it into an
    // offset from the text's top before scaling to twips.
    return {t.x + r.left() * TwipsParPixel, t.x + r.right() * TwipsParPixel,
            t.y + (m.ascent() + r.top()) * TwipsParPixel, t.y + (m.ascent() + bas) * TwipsParPixel};
}

std::string Dessin::lu(int id) const {
    const double x = reperes.RepereX[size_t(id)], y = reperes.RepereY[size_t(id)];
    const Texte* t = texteEn(surface, x, y);
    // An empty string when no text lies at the registered point.
    if (!t) return {};
    std::vector<const Texte*> ligne;
    for (const Texte& u : surface.textes())
        if (std::abs(u.y - t->y) < 1 && u.gras == t->gras && u.taille == t->taille) ligne.push_back(&u);
    std::sort(ligne.begin(), ligne.end(), [](const Texte* a, const Texte* b) { return a->x < b->x; });
    const auto ici = std::find(ligne.begin(), ligne.end(), t);
    auto colle = [this](const Texte* a, const Texte* b) {
        // Two texts touch when the first one's advance ends within 1 twip of where the next
        // begins.
        return std::abs(a->x + surface.largeur(*a) - b->x) < 1;
    };
    auto debut = ici, fin = ici + 1;
    while (debut != ligne.begin() && colle(*(debut - 1), *debut))
        --debut;
    // The run grows outward from the found text in both directions, and stops at the first gap on
    // each side.
    while (fin != ligne.end() && colle(*(fin - 1), *fin))
        ++fin;
    std::string r;
    for (auto i = debut; i != fin; ++i)
        r += (*i)->texte;
    return r;
}

namespace {

// A text's rectangle in page twips; contient excludes the edges, so a point on a border is
// outside.
struct Boite {
    const Texte* t;
    double x1, x2, y1, y2;
    bool contient(double x, double y) const { return x > x1 && x < x2 && y > y1 && y < y2; }
};

// Rounds a point to whole twips for the defect messages.
std::string point(double x, double y) {
    return std::to_string(int(std::lround(x))) + "," + std::to_string(int(std::lround(y)));
}

// The first point of the segment inside a box, looked for every few twips.
const Boite* traverse(const std::vector<Boite>& boites, double x1, double y1, double x2, double y2) {
    const double longueur = std::hypot(x2 - x1, y2 - y1);
    // About one sample every 4 twips, with at least one step. A 100-twip segment gets 25 steps,
    // that is 26 points.
    const int pas = std::max(1, int(longueur / 4));
    for (const Boite& b : boites) {
        // Boxes whose rectangle cannot meet the segment's bounding rectangle are skipped before
        // any sampling.
        if (std::max(x1, x2) <= b.x1 || std::min(x1, x2) >= b.x2 || std::max(y1, y2) <= b.y1 ||
            std::min(y1, y2) >= b.y2)
            continue;
        for (int i = 0; i <= pas; ++i) {
            const double f = double(i) / pas;
            // The first box in list order that holds a sample is returned, not the one nearest
            // along the segment.
            if (b.contient(x1 + f * (x2 - x1), y1 + f * (y2 - y1))) return &b;
        }
    }
    return nullptr;
}

} // namespace

std::vector<std::string> Dessin::defautsDeMiseEnPage(bool petitsAussi) const {
    std::vector<std::string> defauts;
    // Each text's box, measured once; vertically only its ink, without the leading above and below, down
    // to the underline of an underlined text.
    std::vector<Boite> boites, encres;
    for (const Texte& t : surface.textes()) {
        const double l = surface.largeur(t), h = surface.hauteur(t);
        // The right edge tolerates 1 twip past the frame; the other sides allow none.
        if (t.x < page.CadreGauche || t.x + l > page.CadreDroite + 1 || t.y < page.CadreHaut ||
            t.y + h > page.CadreBas)
            defauts.push_back("hors du cadre : " + t.texte);
        // Blank texts are still checked against the frame, but never for overlap or ink.
        if (t.texte.find_first_not_of(' ') == std::string::npos) continue;
        // The overlap box keeps the full advance but only the middle 60% of the height, so the
        // leading above and below never causes a clash.
        const Boite b{&t, t.x, t.x + l, t.y + 0.2 * h, t.y + 0.8 * h};
        // Lines and marks may pass in a text's advance, never through its ink.
        const SurfaceMesuree::Encre e = surface.encre(t);
        encres.push_back({&t, e.x1, e.x2, e.y1, e.y2});
        // Texts at the smallest size, which may overflow their cells as the pages allow, are not compared
        // with one another.
        if (petitsAussi || t.taille > 6.75) boites.push_back(b);
    }
    for (size_t i = 0; i < boites.size(); ++i) {
        const Boite& a = boites[i];
        for (size_t j = i + 1; j < boites.size(); ++j) {
            const Boite& b = boites[j];
            // A printed mark draws its value once more in bold on itself.
            if (a.t->texte == b.t->texte && std::abs(a.x1 - b.x1) < 1 && std::abs(a.y1 - b.y1) < 1) continue;
            // Horizontal overlap must exceed 1 twip, while any vertical overlap counts.
            if (a.x2 > b.x1 + 1 && b.x2 > a.x1 + 1 && a.y2 > b.y1 && b.y2 > a.y1)
                defauts.push_back("chevauchement : " + a.t->texte + " / " + b.t->texte);
        }
    }
    for (const auto& l : surface.traits()) {
        const double x1 = std::min(l.x1, l.x2), x2 = std::max(l.x1, l.x2);
        const double y1 = std::min(l.y1, l.y2), y2 = std::max(l.y1, l.y2);
        // Lines may stray 1 twip past the frame on every side.
        if (x1 < page.CadreGauche - 1 || x2 > page.CadreDroite + 1 || y1 < page.CadreHaut - 1 ||
            y2 > page.CadreBas + 1)
            defauts.push_back("trait hors du cadre : " + point(l.x1, l.y1) + " " + point(l.x2, l.y2));
        std::vector<std::array<double, 4>> cotes;
        // A box line is tested along its four sides only, so text inside the box is allowed.
        if (l.boite)
            cotes = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
        else
            cotes = {{l.x1, l.y1, l.x2, l.y2}};
        for (const auto& c : cotes)
            if (const Boite* b = traverse(encres, c[0], c[1], c[2], c[3])) {
                defauts.push_back("trait sur le texte : " + b->t->texte + " (" + point(c[0], c[1]) + " " +
                                  point(c[2], c[3]) + ")");
                // Only the first side crossing a text is reported for each line.
                break;
            }
    }
    for (const auto& c : surface.cercles()) {
        if (c.cx - c.rayon < page.CadreGauche || c.cx + c.rayon > page.CadreDroite ||
            c.cy - c.rayon < page.CadreHaut || c.cy + c.rayon > page.CadreBas)
            defauts.push_back("cercle hors du cadre");
        // Along the arc (the whole circle when it has no ends), counter-clockwise as seen on the page.
        double etendue = c.fin - c.debut;
        if (etendue == 0) etendue = 2 * std::numbers::pi;
        // Equal ends mean a full circle. A negative extent wraps around: from 3π/2 to π/2 gives
        // -π, plus 2π makes π.
        if (etendue < 0) etendue += 2 * std::numbers::pi;
        // About one sample every 4 twips of arc, and never fewer than 8 steps.
        const int pas = std::max(8, int(etendue * c.rayon / 4));
        for (int i = 0; i <= pas; ++i) {
            const double a = c.debut + etendue * i / pas;
            // The sine is subtracted because page y grows downward, which makes the arc run
            // counter-clockwise on the page.
            const double x = c.cx + c.rayon * std::cos(a), y = c.cy - c.rayon * std::sin(a);
            // The corners of a glyphs' box hold no ink: a mark may graze them.
            const auto b = std::find_if(encres.begin(), encres.end(), [&](const Boite& e) {
                // The 3-twip margin lets an arc cut across the corners of an ink box without being
                // reported.
                return x > e.x1 + 3 && x < e.x2 - 3 && y > e.y1 + 3 && y < e.y2 - 3;
            });
            if (b != encres.end()) {
                defauts.push_back("cercle sur le texte : " + b->t->texte + " " + point(b->x1, b->y1) + " " +
                                  point(b->x2, b->y2) + " (" + point(c.cx, c.cy) + " r " +
                                  std::to_string(int(c.rayon)) + " at " + point(x, y) + ")");
                // Only the first sample inside a text is reported for each circle.
                break;
            }
        }
    }
    return defauts;
}

} // namespace pagestest
