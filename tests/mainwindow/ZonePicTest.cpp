#include "windows/ZonePic.h"

#include <QApplication>
#include <QPainter>
#include <QProcess>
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

// At a desktop scaling of 200 % the picture has a pixel for each pixel of the screen, while what draws on
// it keeps the widget's units: a line at the right edge lands in the last columns, on screen too. The
// scaling is set when the program starts: the test runs itself again with it.
TEST(ZonePic, AtTwiceTheScaleThePictureHasAPixelForEachScreenPixel) {
    if (qEnvironmentVariable("QT_SCALE_FACTOR") != QStringLiteral("2")) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=ZonePic.AtTwiceTheScaleThePictureHasAPixelForEachScreenPixel")});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString sortie = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains(QStringLiteral("[  PASSED  ] 1 test"))) << sortie.toStdString();
        return;
    }
    ZonePic pic;
    pic.resize(300, 200);
    pic.show();
    QApplication::processEvents();
    ASSERT_EQ(pic.devicePixelRatioF(), 2.0);
    QImage& image = pic.image();
    EXPECT_EQ(image.size(), QSize(600, 400));
    {
        QPainter p(&image);
        p.fillRect(QRectF(299.5, 0, 0.5, 200), Qt::red);
    }
    EXPECT_EQ(image.pixelColor(599, 100), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(597, 100), pic.couleurFond()) << "half a unit is one screen pixel";
    const QImage ecran = pic.grab().toImage();
    ASSERT_EQ(ecran.size(), QSize(600, 400));
    EXPECT_EQ(ecran.pixelColor(599, 100), QColor(Qt::red));
}
