/*
 * Implements the page drawing primitives on a QPainter that is opened lazily over a device given
 * by a subclass. Positions and sizes arrive in twips and become device pixels through
 * m_pixelsParTwip, and measured text widths go back to twips the same way. A font is built once
 * for each combination of font properties, with its metrics, a width cache and a prepared-text
 * cache. Ending the document closes the painter and blocks reopening until setDevice is called
 * again.
 */
#include "pages/SurfacePeintre.h"

#include <QPaintDevice>
#include <QString>
#include <cmath>
#include <numbers>

namespace num {

namespace {

// Colours come with red in the low byte: 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor couleurQt(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

SurfacePeintre::SurfacePeintre(QPaintDevice* device, double dpi) {
    setDevice(device, dpi);
}

SurfacePeintre::~SurfacePeintre() {
    ferme();
}

void SurfacePeintre::setDevice(QPaintDevice* device, double dpi) {
    ferme();
    m_device = device;
    // A non-positive dpi falls back to 96. At 96 dpi one pixel is 15 twips, and at 1200 dpi 1440
    // twips are 1200 pixels.
    m_dpi = dpi > 0 ? dpi : 96;
    m_pixelsParTwip = m_dpi / 1440.0;
    // Metrics belong to the device's resolution.
    m_polices.clear();
    // The last-used font pointed into the cleared list, so it is reset too.
    m_derniere = nullptr;
    m_echec = false;
    m_fini = false;
}

bool SurfacePeintre::prepare() {
    if (m_painter.isActive()) return true;
    // A failed begin is remembered, so drawing after a failure does nothing instead of retrying on
    // every call.
    if (m_echec || m_fini || !m_device) return false;
    if (!m_painter.begin(m_device)) {
        m_echec = true;
        return false;
    }
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    return true;
}

void SurfacePeintre::ferme() {
    if (m_painter.isActive()) m_painter.end();
}

SurfacePeintre::Police& SurfacePeintre::police() {
    auto pareille = [this](const Police& p) {
        return p.taille == FontSize && p.gras == FontBold && p.italique == FontItalic &&
               p.souligne == FontUnderline && p.nom == FontName;
    };
    // Consecutive calls with unchanged properties are the common case, and they skip the linear
    // search.
    if (m_derniere && pareille(*m_derniere)) return *m_derniere;
    for (auto& p : m_polices) {
        if (pareille(*p)) {
            m_derniere = p.get();
            return *p;
        }
    }
    auto p = std::make_unique<Police>();
    p->nom = FontName;
    p->taille = FontSize;
    p->gras = FontBold;
    p->italique = FontItalic;
    p->souligne = FontUnderline;
    p->font = QFont(QString::fromStdString(FontName));
    p->font.setPointSizeF(FontSize > 0 ? FontSize : 1);
    p->font.setBold(FontBold);
    p->font.setItalic(FontItalic);
    p->font.setUnderline(FontUnderline);
    p->mesures = std::make_unique<QFontMetricsF>(p->font, m_device);
    m_polices.push_back(std::move(p));
    m_derniere = m_polices.back().get();
    return *m_derniere;
}

double SurfacePeintre::TextWidth(const std::string& texte) {
    Police& p = police();
    auto it = p.largeurs.find(texte);
    if (it == p.largeurs.end()) {
        // Past 4096 entries the whole cache is dropped rather than trimmed, which bounds its
        // memory.
        if (p.largeurs.size() > 4096) p.largeurs.clear();
        it = p.largeurs
                 .emplace(texte, p.mesures->horizontalAdvance(
                                     QString::fromUtf8(texte.data(), qsizetype(texte.size()))))
                 .first;
    }
    // The width is measured in device pixels and divided back: 96 pixels at 96 dpi is 1440 twips.
    return it->second / m_pixelsParTwip;
}

double SurfacePeintre::TextHeight(const std::string&) {
    return police().mesures->height() / m_pixelsParTwip;
}

double SurfacePeintre::ScaleWidth() const {
    return m_device ? m_device->width() / m_pixelsParTwip : 0;
}

double SurfacePeintre::ScaleHeight() const {
    return m_device ? m_device->height() / m_pixelsParTwip : 0;
}

double SurfacePeintre::TwipsPerPixelX() const {
    return 1440.0 / m_dpi;
}

void SurfacePeintre::Cls() {
    CurrentX = 0;
    CurrentY = 0;
    if (!prepare()) return;
    m_painter.fillRect(QRectF(0, 0, m_device->width(), m_device->height()), couleurQt(BackColor));
}

void SurfacePeintre::EndDoc() {
    ferme();
    m_fini = true;
}

QPen SurfacePeintre::stylo(int32_t couleur) const {
    QPen pen(couleurQt(couleur));
    // DrawWidth is taken as 96-dpi pixels and scaled, never below one device pixel: a width of 1
    // at 1200 dpi draws 12.5 pixels.
    pen.setWidthF(std::max(1.0, DrawWidth * m_dpi / 96.0));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void SurfacePeintre::dessineTexte(double x, double y, const std::string& texte) {
    if (!prepare()) return;
    Police& p = police();
    const QString t = QString::fromUtf8(texte.data(), qsizetype(texte.size()));
    const QPointF origine(px(x), px(y));
    // An opaque font first paints a BackColor box exactly as wide as the text and one line tall.
    if (!FontTransparent)
        m_painter.fillRect(QRectF(origine, QSizeF(TextWidth(texte) * m_pixelsParTwip, p.mesures->height())),
                           couleurQt(BackColor));
    m_painter.setFont(p.font);
    m_painter.setPen(couleurQt(ForeColor));
    auto it = p.textes.find(texte);
    if (it == p.textes.end()) {
        if (p.textes.size() > 1024) p.textes.clear();
        QStaticText statique(t);
        statique.setTextFormat(Qt::PlainText);
        statique.setPerformanceHint(QStaticText::AggressiveCaching);
        // The layout is prepared for the current transform and font. Past 1024 entries the cache
        // starts over.
        statique.prepare(m_painter.transform(), p.font);
        it = p.textes.emplace(texte, std::move(statique)).first;
    }
    m_painter.drawStaticText(origine, it->second);
}

void SurfacePeintre::dessineTrait(double x1, double y1, double x2, double y2, int32_t couleur, bool boite) {
    if (!prepare()) return;
    m_painter.setPen(stylo(couleur));
    if (boite) {
        // FillStyle 0 fills with FillColor; every other style leaves the inside unpainted.
        m_painter.setBrush(FillStyle == 0 ? QBrush(couleurQt(FillColor)) : QBrush(Qt::NoBrush));
        m_painter.drawRect(QRectF(QPointF(px(std::min(x1, x2)), px(std::min(y1, y2))),
                                  QPointF(px(std::max(x1, x2)), px(std::max(y1, y2)))));
    } else {
        m_painter.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
    }
}

void SurfacePeintre::dessineCercle(double cx, double cy, double rayon, int32_t couleur, double debut,
                                   double fin) {
    if (!prepare()) return;
    m_painter.setPen(stylo(couleur));
    const QRectF cadre(px(cx - rayon), px(cy - rayon), px(2 * rayon), px(2 * rayon));
    // Equal start and end angles mean a whole, possibly filled, circle rather than an empty arc.
    if (debut == fin) {
        m_painter.setBrush(FillStyle == 0 ? QBrush(couleurQt(FillColor)) : QBrush(Qt::NoBrush));
        m_painter.drawEllipse(cadre);
        return;
    }
    // Angles in sixteenths of a degree, counter-clockwise as seen on the page.
    constexpr double seiziemes = 180.0 * 16.0 / std::numbers::pi;
    double etendue = fin - debut;
    // A span that wraps past zero is made positive: a start of 3π/2 and an end of π/2 give π,
    // drawn as 2880 sixteenths from 4320.
    if (etendue < 0) etendue += 2 * std::numbers::pi;
    m_painter.drawArc(cadre, int(std::lround(debut * seiziemes)), int(std::lround(etendue * seiziemes)));
}

} // namespace num
