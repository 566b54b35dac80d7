#include "ZonePic.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

namespace num {

ZonePic::ZonePic(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pic"));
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
    if (m_tailleVoulue == m_image.size()) return;
    QImage plus(m_tailleVoulue, QImage::Format_RGB32);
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
    p.drawImage(e->rect().topLeft(), m_image, e->rect());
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
