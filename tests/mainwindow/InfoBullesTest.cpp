/*
 * Checks InfoBulles, which names the numbered mark near the pointer on the chart picture and skips
 * moves too small to count, and how it sets the picture's tooltip.
 */
#include "windows/InfoBulles.h"
#include "Banc.h"
#include "windows/ZonePic.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using num::InfoBulles;
using num::Reperes;

TEST(InfoBulles, NamesTheLowestIdentifierWithinReachAndWaitsForARealMove) {
    Reperes r;
    r.note(7, 1150, 1000); // both 150 twips from (1000, 1000)
    r.note(4, 1000, 1150);
    r.note(0, 1000, 1000); // numbers without an identifier are never named
    r.note(2, 3000, 1000);
    r.RepereX[9] = 5000; // half a position does not count
    InfoBulles b;

    struct Pas {
        float x, y;
        bool evalue;
        const char* bulle;
    };
    // Each step gives a pointer place in twips, whether deplacement evaluates there, and the name
    // shown afterwards.
    const std::vector<Pas> parcours = {
        {1000, 1000, true, "Nombre Intime"},
        {1010, 990, false, "Nombre Intime"}, // 10 twips: kept, even though nothing is near any more
        {1010, 1011, true, "Nombre Intime"},
        {3200, 1000, true, ""},     // 200 twips: out of reach
        {3199.4f, 1000, false, ""}, // within the 10 twips of the last update
        {3215, 1000, true, ""},
        {3199.4f, 1000, true, "Nombre Actif"}, // 199 after rounding
        {3180, 1020, true, "Nombre Actif"},
        {5000, 0, true, ""},
    };
    for (const Pas& p : parcours) {
        // A move within 10 twips of the last evaluated place returns false and keeps the old name:
        // 3199.4 after 3200 is skipped, but after 3215 it is evaluated and, rounded to 3199, falls
        // within reach of mark 2 at 3000.
        EXPECT_EQ(b.deplacement(p.x, p.y, r), p.evalue) << p.x << "," << p.y;
        EXPECT_EQ(b.bulle(), p.bulle) << p.x << "," << p.y;
    }
    // DernierX follows the last evaluated place, here the final step.
    EXPECT_FLOAT_EQ(b.DernierX, 5000);
}

TEST(InfoBulles, EveryIdentifierHasItsName) {
    const std::vector<std::pair<int, const char*>> noms = {
        {1, "Nombre Héréditaire"},
        {3, "Nombre d'Expression"},
        {19, "Nombre d'Expression"},
        {13, "Défi de l'expression"},
        {23, "Chemin de Vie"},
        {27, "Maison Astrologique précédant l'anniversaire"},
        {30, "2me Cycle annuel"},
        {36, "Cycletons (1-9) = Nb Cycle Anniversaire/Nb Sous-Cycle"},
        {37, "Sous-Cycles = Nb Cycle Anniversaire/Nb Sous-Cycle"},
        {0, ""},
        {38, ""},
        {40, ""},
    };
    for (const auto& [id, nom] : noms)
        EXPECT_EQ(InfoBulles::nomIdentifiant(id), nom) << id;
    // Every identifier from 1 to 37 must have a name; 0 and those past 37 get an empty one.
    for (int id = 1; id <= 37; ++id)
        EXPECT_FALSE(InfoBulles::nomIdentifiant(id).empty()) << id;
}

TEST(InfoBulles, TheMouseOverThePictureSetsItsToolTip) {
    Banc b;
    b.fenetre->resize(800, 600);
    b.fenetre->show();
    num::ZonePic* pic = b.fenetre->Pic();
    const double tx = pic->twipsParPixelX();
    const double ty = pic->twipsParPixelY();
    // The mark is placed in twips at pixel (100, 80) through the picture's own scale, so the mouse
    // events below, given in pixels, land on it or far from it.
    b.fenetre->reperes().note(1, static_cast<int32_t>(100 * tx), static_cast<int32_t>(80 * ty));
    const auto bouge = [pic](QPointF p) {
        QMouseEvent e(QEvent::MouseMove, p, pic->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pic, &e);
    };
    bouge(QPointF(100, 80));
    EXPECT_EQ(pic->toolTip(), QStringLiteral("Nombre Héréditaire"));
    bouge(QPointF(300, 300));
    EXPECT_EQ(pic->toolTip(), QString());
}
