/*
 * Tests the application style that draws its own toolbar overflow arrows and hands every other
 * standard icon to the desktop's base style. Two helpers measure rendered pixmaps by their alpha
 * channel only: one counts visible pixels, the other compares a picture's ink with that of its
 * mirror image, which tells which way an arrow points. The last test shows the style on a narrow
 * window's menu bar.
 */
#include "platform/StyleAppli.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Pixels of a picture that are not transparent.
int pixelsVisibles(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// How much two pictures' ink differs, relative to the ink of the first.
double ecart(const QImage& a, const QImage& b) {
    double diff = 0, encre = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            diff += std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y)));
            encre += qAlpha(a.pixel(x, y));
        }
    // A fully transparent first picture gives 1, the largest mismatch, so a blank icon fails every
    // symmetry check. Example: 10 units of alpha difference over 200 units of ink gives 0.05.
    return encre > 0 ? diff / encre : 1;
}

} // namespace

TEST(StyleAppli, DrawsTheOverflowArrowsAndLeavesTheOtherIconsToTheDesktopStyle) {
    plat::StyleAppli style;
    for (const auto icone : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const int taille : {12, 16, 32}) {
            const QImage image = style.standardIcon(icone).pixmap(taille, taille).toImage();
            ASSERT_EQ(image.width(), taille);
            const int n = pixelsVisibles(image);
            // More than taille visible pixels but fewer than half the square: the arrow is drawn,
            // yet as a line shape and not a filled block.
            EXPECT_GT(n, taille) << "icon " << icone << " at " << taille;
            EXPECT_LT(n, taille * taille / 2) << "icon " << icone << " at " << taille;
        }
    }
    // The horizontal arrows point right (symmetric top to bottom only), the vertical ones down.
    const QImage h = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(32, 32).toImage();
    const QImage v = style.standardIcon(QStyle::SP_ToolBarVerticalExtensionButton).pixmap(32, 32).toImage();
    // A right arrow barely changes when flipped top to bottom and changes by more than half its
    // ink when flipped left to right; the down arrow is the reverse.
    EXPECT_LT(ecart(h, h.mirrored(false, true)), 0.1);
    EXPECT_GT(ecart(h, h.mirrored(true, false)), 0.5);
    EXPECT_LT(ecart(v, v.mirrored(true, false)), 0.1);
    EXPECT_GT(ecart(v, v.mirrored(false, true)), 0.5);

    const QIcon autre = style.standardIcon(QStyle::SP_MessageBoxWarning);
    EXPECT_FALSE(autre.isNull());
    // Any other icon must be pixel for pixel the one drawn by the base style.
    EXPECT_EQ(autre.pixmap(32, 32).toImage(),
              style.baseStyle()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage());
}

TEST(StyleAppli, AMenuBarTooNarrowForItsMenusShowsTheArrowButton) {
    plat::StyleAppli style;
    QMainWindow fenetre;
    fenetre.setStyle(&style);
    fenetre.menuBar()->setStyle(&style);
    for (const char* titre : {"&Fichier", "&Edition", "&Saisie", "&Etudes", "&Options", "&Aide"})
        fenetre.menuBar()->addMenu(QString::fromUtf8(titre));
    // A 90-pixel width cannot hold six menu titles, so the menu bar has to show its extension
    // button.
    fenetre.resize(90, 200);
    fenetre.show();
    QApplication::processEvents();
    const auto boutons = fenetre.menuBar()->findChildren<QToolButton*>();
    // The menu bar is expected to hold exactly one tool button, its extension, and that button's
    // icon drawn at 16 pixels must show more than 16 visible pixels.
    ASSERT_EQ(boutons.size(), 1);
    EXPECT_TRUE(boutons.front()->isVisible());
    EXPECT_GT(pixelsVisibles(boutons.front()->icon().pixmap(16, 16).toImage()), 16);
}
