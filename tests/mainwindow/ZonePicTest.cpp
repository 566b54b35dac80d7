#include "windows/ZonePic.h"

#include <QApplication>
#include <QPainter>
#include <QResizeEvent>
#include <gtest/gtest.h>

using num::ZonePic;

// The picture follows the largest size the area has had and keeps what was drawn on it, however often
// the area is resized before anybody draws or paints (it is made only then).
TEST(ZonePic, ThePictureGrowsWithTheAreaAndKeepsItsDrawing) {
    ZonePic pic;
    pic.resize(300, 200);
    pic.show();
    QApplication::processEvents();
    ASSERT_GE(pic.image().width(), 300);
    ASSERT_GE(pic.image().height(), 200);
    {
        QPainter p(&pic.image());
        p.fillRect(QRect(10, 10, 20, 20), Qt::red);
    }
    for (const QSize taille : {QSize(200, 100), QSize(640, 480), QSize(100, 500), QSize(800, 150)}) {
        pic.resize(taille);
        QApplication::processEvents();
    }
    const QImage& image = pic.image();
    EXPECT_EQ(image.size(), QSize(800, 500));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(700, 400), pic.couleurFond());

    // What the screen shows is the picture.
    const QImage ecran = pic.grab().toImage();
    EXPECT_EQ(ecran.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(ecran.pixelColor(790, 140), pic.couleurFond());

    pic.efface();
    EXPECT_EQ(pic.image().pixelColor(15, 15), pic.couleurFond());
}
