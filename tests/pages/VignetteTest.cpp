#include "pages/Vignette.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The heights of the bands of rows where ink of a colour family lies, top to bottom: what a reader sees as
// lines of text of that colour.
std::vector<int> bandes(const QImage& image, bool (*encre)(QRgb)) {
    std::vector<int> hauteurs;
    int debut = -1;
    for (int y = 0; y <= image.height(); ++y) {
        bool trouve = false;
        for (int x = 0; y < image.height() && x < image.width() && !trouve; ++x)
            trouve = encre(image.pixel(x, y));
        if (trouve && debut < 0) debut = y;
        if (!trouve && debut >= 0) {
            hauteurs.push_back(y - debut);
            debut = -1;
        }
    }
    return hauteurs;
}

bool rouge(QRgb p) {
    return qAlpha(p) == 255 && qRed(p) > 120 && qGreen(p) < 80 && qBlue(p) < 80;
}
bool gris(QRgb p) {
    return qAlpha(p) == 255 && qRed(p) < 150 && std::abs(qRed(p) - qGreen(p)) < 8 && std::abs(qRed(p) - qBlue(p)) < 8;
}
bool blanc(QRgb p) {
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

num::ContenuVignette contenu() {
    return {"Bérard-Lemoine", "Hélène", 33, 11, 7};
}

} // namespace

TEST(Vignette, DrawnForItsSizeTheChemindeVieLargeAndNoTextTooSmallToRead) {
    for (int taille : {128, 256}) {
        const QImage v = num::DessineVignette(contenu(), taille);
        ASSERT_EQ(v.size(), QSize(taille, taille));
        // The Chemin de Vie: one line of digits, 24 pixels tall at least even at 128.
        const auto cv = bandes(v, rouge);
        ASSERT_EQ(cv.size(), 1u) << taille;
        EXPECT_GE(cv[0], 24) << taille;
        EXPECT_GE(cv[0], taille / 5) << taille;
        // The name on its band: each line at least 10 pixels tall at 256, 8 at 128.
        const QImage bandeau = v.copy(0, taille / 40, taille, taille * 27 / 100 - taille / 40);
        const auto noms = bandes(bandeau, blanc);
        ASSERT_EQ(noms.size(), 2u) << taille;
        for (int h : noms)
            EXPECT_GE(h, taille == 256 ? 10 : 8) << taille;
    }
    // At 256, the labels and the two other numbers too.
    const QImage v = num::DessineVignette(contenu(), 256);
    const auto libelles = bandes(v.copy(0, 70, 256, 186), gris);
    ASSERT_EQ(libelles.size(), 2u); // "Chemin de Vie", then "Expression" and "Intime" side by side
    for (int h : libelles)
        EXPECT_GE(h, 10);
}

TEST(Vignette, ACompanyShowsItsNameOnOneLineAndALongNameIsShortenedNotCut) {
    const QImage societe = num::DessineVignette({"Verrerie Aubel", "", 5, 3, 2}, 128);
    EXPECT_EQ(bandes(societe.copy(0, 3, 128, 30), blanc).size(), 1u);
    // The name stays inside the band's margins, with an ellipsis, rather than running off the card.
    const QImage longue =
        num::DessineVignette({"Van der Helst-Ouwendijk-Bloemendaal", "Maximilienne-Alexandrine", 9, 1, 8}, 128);
    for (int y = 8; y < 34; ++y)
        for (int x : {2, 3, 4, 123, 124, 125})
            EXPECT_FALSE(blanc(longue.pixel(x, y))) << x << "," << y;
}
