#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace num {

// The main window's picture area: a persistent picture that studies draw on, shown as it is whenever
// the window repaints. Positions for the studies are in twips.
class ZonePic : public QWidget {
    Q_OBJECT
public:
    explicit ZonePic(QWidget* parent = nullptr);

    // The picture, at least as large as the area has ever been.
    QImage& image();
    QColor couleurFond() const { return m_fond; }
    // Clears the picture to the background colour.
    void efface();

    double twipsParPixelX() const;
    double twipsParPixelY() const;
    // Size of the drawing area in twips.
    double largeurTwips() const { return width() * twipsParPixelX(); }
    double hauteurTwips() const { return height() * twipsParPixelY(); }

signals:
    // The mouse moved over the picture, at (x, y) twips.
    void sourisDeplacee(float x, float y);
    // The picture area changed size (its picture already follows).
    void redimensionnee();
    // The picture area was painted for the first time: its window is on screen.
    void premierAffichage();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // Grows the picture to the largest size the area has had, keeping what was drawn.
    void agrandit();

    QImage m_image;
    // Filling a screen-sized picture costs milliseconds: it is made when first drawn on or painted, not
    // at each resize (the window resizes several times before it is first shown).
    QSize m_tailleVoulue{1, 1};
    QColor m_fond = Qt::white;
    bool m_affichee = false;
};

} // namespace num
