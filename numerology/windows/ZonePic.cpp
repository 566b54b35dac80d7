#include "ZonePic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace num {

ZonePic::ZonePic(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pic"));
    setAccessibleName(QStringLiteral("Page de l'étude"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_image = QImage(QSize(1, 1), QImage::Format_RGB32);
    m_image.fill(m_fond);
}

QImage& ZonePic::image() {
    agrandit();
    return m_image;
}

void ZonePic::agrandit() {
    // One pixel of the picture per pixel of the screen: sharp at any scaling of the desktop. The pages
    // draw in the widget's own units all the same.
    const qreal rapport = devicePixelRatioF();
    const QSize pixels = (QSizeF(m_tailleVoulue) * rapport).toSize();
    if (pixels == m_image.size() && rapport == m_image.devicePixelRatio()) return;
    QImage plus(pixels, QImage::Format_RGB32);
    plus.setDevicePixelRatio(rapport);
    plus.fill(m_fond);
    QPainter p(&plus);
    p.drawImage(0, 0, m_image);
    p.end();
    m_image = std::move(plus);
}

void ZonePic::efface() {
    agrandit();
    m_image.fill(m_fond);
    update();
}

double ZonePic::twipsParPixelX() const {
    return 1440.0 / (logicalDpiX() > 0 ? logicalDpiX() : 96);
}

double ZonePic::twipsParPixelY() const {
    return 1440.0 / (logicalDpiY() > 0 ? logicalDpiY() : 96);
}

void ZonePic::paintEvent(QPaintEvent* e) {
    agrandit();
    QPainter p(this);
    p.fillRect(e->rect(), m_fond);
    const qreal r = m_image.devicePixelRatio();
    const QRectF zone(e->rect());
    p.drawImage(zone, m_image, QRectF(zone.topLeft() * r, zone.size() * r));
    if (!m_affichee) {
        m_affichee = true;
        emit premierAffichage();
    }
}

void ZonePic::resizeEvent(QResizeEvent* e) {
    // The picture keeps what was drawn; only a larger area needs a larger picture.
    m_tailleVoulue = e->size().expandedTo(m_tailleVoulue);
    QWidget::resizeEvent(e);
    emit redimensionnee();
}

void ZonePic::mouseMoveEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    emit sourisDeplacee(static_cast<float>(pos.x() * twipsParPixelX()),
                        static_cast<float>(pos.y() * twipsParPixelY()));
    QWidget::mouseMoveEvent(e);
}

} // namespace num
