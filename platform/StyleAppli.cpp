/*
 * Replaces the style's two toolbar-extension icons with a double chevron drawn in vector form by a
 * QIconEngine, painted only when asked, and passes every other standard icon to QProxyStyle. The
 * engine takes the palette's button-text colour, so disabled icons follow the disabled colour
 * group.
 */
#include "StyleAppli.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>

namespace plat {
namespace {

// A double chevron, pointing right (a horizontal bar's overflow) or down (a vertical one's).
class Chevrons : public QIconEngine {
public:
    explicit Chevrons(bool horizontal) : m_horizontal(horizontal) {}

    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // A default-constructed QPalette is the application's palette, so the chevrons take the
        // current theme's colours.
        const QPalette palette;
        const QColor couleur =
            palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
        // Sizes derive from the shorter side, so the drawing stays square and centred in any
        // rectangle; in a 16 by 16 rectangle c is 16.
        const qreal c = std::min(rect.width(), rect.height());
        const QPointF centre = QRectF(rect).center();
        QPainterPath chemin;
        // Two open V shapes offset along the pointing axis: at c = 16 the offsets are -2.88 and
        // 1.92, and with tips 0.14c beyond them the tips sit at -0.64 and 4.16 from the centre.
        for (const qreal decalage : {-0.18, 0.12}) {
            const qreal a = decalage * c;
            if (m_horizontal) {
                chemin.moveTo(centre + QPointF(a - 0.08 * c, -0.22 * c));
                chemin.lineTo(centre + QPointF(a + 0.14 * c, 0));
                chemin.lineTo(centre + QPointF(a - 0.08 * c, 0.22 * c));
            } else {
                chemin.moveTo(centre + QPointF(-0.22 * c, a - 0.08 * c));
                chemin.lineTo(centre + QPointF(0, a + 0.14 * c));
                chemin.lineTo(centre + QPointF(0.22 * c, a - 0.08 * c));
            }
        }
        // The painter belongs to the caller, so its state is saved and restored around the
        // drawing.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // The line width is a tenth of c but never below 1.0; round caps and joins soften the
        // small strokes.
        p->setPen(QPen(couleur, std::max<qreal>(1.0, c / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(Qt::NoBrush);
        p->drawPath(chemin);
        p->restore();
    }

    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State state) override {
        QPixmap image(taille);
        // Filled transparent first, since a new QPixmap's content is undefined.
        image.fill(Qt::transparent);
        QPainter p(&image);
        paint(&p, QRect(QPoint(0, 0), taille), mode, state);
        return image;
    }

    // The copy keeps the direction, so copied icons draw the same chevron.
    QIconEngine* clone() const override { return new Chevrons(m_horizontal); }
    QString key() const override { return QStringLiteral("Chevrons"); }

private:
    bool m_horizontal;
};

} // namespace

StyleAppli::StyleAppli() = default;

QIcon StyleAppli::standardIcon(StandardPixmap icone, const QStyleOption* option, const QWidget* widget) const {
    // QIcon takes ownership of the engine.
    if (icone == SP_ToolBarHorizontalExtensionButton) return QIcon(new Chevrons(true));
    if (icone == SP_ToolBarVerticalExtensionButton) return QIcon(new Chevrons(false));
    return QProxyStyle::standardIcon(icone, option, widget);
}

} // namespace plat
