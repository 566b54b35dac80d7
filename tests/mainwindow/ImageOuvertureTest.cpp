/*
 * Checks the opening picture drawn by ImageOuverture::dessine, fed a chance source the tests
 * script. Suite replays a set list of draws and then one fixed value, so a test decides each
 * digit's colour, font, size, style, place and value and counts how many draws were used. contient
 * looks for a colour pixel by pixel.
 */
#include "windows/ImageOuverture.h"

#include <gtest/gtest.h>
#include <random>

using num::ImageOuverture;

namespace {
// Chance from a list, then a fixed value; counts the draws.
struct Suite {
    std::vector<double> valeurs;
    double ensuite;
    size_t tirages = 0;
    double operator()() {
        // Past the end of the list every draw gets ensuite, while tirages keeps counting, so a
        // test sees the total.
        const double v = tirages < valeurs.size() ? valeurs[tirages] : ensuite;
        ++tirages;
        return v;
    }
};

bool contient(const QImage& image, QRgb couleur) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The top byte is masked off on both sides, so only red, green and blue are compared.
            if ((image.pixel(x, y) & 0xFFFFFF) == (couleur & 0xFFFFFF)) return true;
        }
    }
    return false;
}
} // namespace

TEST(ImageOuverture, GreyAndBackgroundColoursPrintNothingAndUseOneDrawEach) {
    // 6/14 gives colour 7, 7/14 colour 8, 0.99 colour 15: the white of the background.
    for (const double v : {6.0 / 14, 7.0 / 14, 0.99}) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::red);
        Suite s{{}, v};
        // std::ref hands over the Suite itself, so its draw count can be read back after the call.
        const auto dessines = ImageOuverture::dessine(image, image.size(), Qt::white, std::ref(s));
        EXPECT_TRUE(dessines.empty()) << v;
        // Seventy slots, each taking only its colour draw when that colour prints nothing.
        EXPECT_EQ(s.tirages, 70u) << v;
        EXPECT_FALSE(contient(image, qRgb(255, 0, 0))) << "the picture is cleared first";
    }
}

TEST(ImageOuverture, EachPrintedDigitTakesItsDrawsInOrder) {
    QImage image(1000, 800, QImage::Format_RGB32);
    // colour 1 (navy), Times, 7 + 0.5 x 150 points, bold, not italic, x, y, digit 9; then only greys.
    Suite s{{0.0, 0.7, 0.5, 0.2, 0.9, 0.5, 0.25, 0.99}, 6.0 / 14};
    const auto dessines = ImageOuverture::dessine(image, QSize(800, 600), Qt::white, std::ref(s));
    ASSERT_EQ(dessines.size(), 1u);
    const auto& c = dessines[0];
    EXPECT_EQ(c.couleur, 1);
    EXPECT_EQ(c.police, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(c.points, 82);
    EXPECT_TRUE(c.gras);
    EXPECT_FALSE(c.italique);
    // x scales the size passed, 800 by 600, not the 1000 by 800 image: 0.5 × 0.9 × 800 is 360.
    EXPECT_DOUBLE_EQ(c.x, 0.5 * 0.9 * 800);
    EXPECT_LT(c.y, 0.25 * 0.9 * 600); // raised by a third of the text's height
    EXPECT_GT(c.y, 0.25 * 0.9 * 600 - 0.33 * 82 * 2);
    EXPECT_EQ(c.chiffre, 9);
    // The printed digit takes 8 draws and the other 69 slots one each, so 77 draws in all.
    EXPECT_EQ(s.tirages, 8u + 69u);
    EXPECT_TRUE(contient(image, qRgb(0, 0, 128)));
}

TEST(ImageOuverture, RealChanceKeepsEveryDigitInsideTheRules) {
    QImage image(1200, 900, QImage::Format_RGB32);
    std::mt19937 g(12345);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const auto dessines = ImageOuverture::dessine(image, image.size(), Qt::white, [&] { return u(g); });
    EXPECT_GT(dessines.size(), 40u);
    for (const auto& c : dessines) {
        EXPECT_TRUE(c.couleur >= 1 && c.couleur <= 14 && c.couleur != 7 && c.couleur != 8) << c.couleur;
        EXPECT_TRUE(c.chiffre >= 1 && c.chiffre <= 9);
        EXPECT_TRUE(c.points >= 7 && c.points < 157);
        EXPECT_TRUE(c.x >= 0 && c.x < 0.9 * 1200);
        EXPECT_LT(c.y, 0.9 * 900);
    }
}
