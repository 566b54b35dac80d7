#include "Banc.h"
#include "windows/Interpretation.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

// F3 shows the one interpretation window, modeless; the "Ok, Textes" study shows it the same way.
TEST(Commandes, InterpretationOpensOnceFromF3AndFromTheTextsStudy) {
    Banc b;
    b.fenetre->resize(800, 600);
    b.fenetre->show();
    b.fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.fenetre.get()));
    EXPECT_EQ(b.fenetre->interpretation(), nullptr);
    QTest::keyClick(b.fenetre.get(), Qt::Key_F3);
    num::Interpretation* f = b.fenetre->interpretation();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->windowTitle().toStdString(), "Interprétation Luc-Armand Rolavin");

    b.fenetre->action("MenInterpret1")->trigger();
    EXPECT_EQ(b.fenetre->interpretation(), f);

    // Closed, it is made afresh by the study of the entry window's "Ok, Textes".
    f->close();
    b.etat.EtudeCourante = 10;
    b.fenetre->AfficheEtude();
    ASSERT_NE(b.fenetre->interpretation(), nullptr);
    EXPECT_TRUE(b.fenetre->interpretation()->isVisible());
}
