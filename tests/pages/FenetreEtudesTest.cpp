/*
 * Drives the main window's year, month and life-line study commands, checking which study becomes
 * current, how the reference month and year step, what the mouse names over placed numbers, and
 * what a printed PDF holds. Each test builds a fresh window set to December 2026, calls the menu
 * handlers directly, then reads the application state, the placed marks and the scripted dialogs.
 * The PDF checks run the pdftotext and pdfinfo tools and wait up to twenty seconds for each.
 */
#include "FenetreAppli.h"
#include "pages/LigneDeVie.h"
#include "pages/SortieImprimante.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The studies' commands look at the forecast month and year of December 2026.
struct Fenetre : pagestest::FenetreAppli {
    // Set after the base constructor has shown the window and filled the chart; the study commands
    // read these fields when they draw.
    Fenetre() {
        etat.ThemeCourant.MoisRef = 12;
        etat.ThemeCourant.AnneeRef = 2026;
    }
};

} // namespace

TEST(FenetreEtudes, YearCommandsDrawTheYearPageAndStepTheYear) {
    Fenetre f;
    f.fenetre.MenPrev1_Click();
    EXPECT_EQ(f.etat.EtudeCourante, 2);
    EXPECT_EQ(f.bulle(16), "Année Personnelle");
    EXPECT_EQ(f.bulle(27), "Maison Astrologique précédant l'anniversaire");
    EXPECT_EQ(f.bulle(36), "Cycletons (1-9) = Nb Cycle Anniversaire/Nb Sous-Cycle");
    // From 2026, one step forward gives 2027, then two steps back give 2025, while the current
    // study stays 2 throughout.
    f.fenetre.MenAnSuiv_Click();
    EXPECT_EQ(f.etat.ThemeCourant.AnneeRef, 2027);
    f.fenetre.MenAnPrec_Click();
    f.fenetre.MenAnPrec_Click();
    EXPECT_EQ(f.etat.ThemeCourant.AnneeRef, 2025);
    EXPECT_EQ(f.etat.EtudeCourante, 2);
    EXPECT_TRUE(f.dialogues.messages().empty());
}

TEST(FenetreEtudes, MonthCommandsDrawTheMonthPageAndStepTheMonth) {
    Fenetre f;
    f.fenetre.MenMois_Click();
    EXPECT_EQ(f.etat.EtudeCourante, 6);
    EXPECT_EQ(f.bulle(7), "Mois Personnel");
    EXPECT_EQ(f.bulle(8), "Essence Mensuelle");
    // Stepping past December wraps the year: 12/2026 becomes 1/2027, and one step back returns to
    // 12/2026.
    f.fenetre.MenMoisSuiv_Click();
    EXPECT_EQ(f.etat.ThemeCourant.MoisRef, 1);
    EXPECT_EQ(f.etat.ThemeCourant.AnneeRef, 2027);
    f.fenetre.MenMoisPrec_Click();
    EXPECT_EQ(f.etat.ThemeCourant.MoisRef, 12);
    EXPECT_EQ(f.etat.ThemeCourant.AnneeRef, 2026);
    EXPECT_EQ(f.etat.EtudeCourante, 6);
}

TEST(FenetreEtudes, RepaintDrawsTheCurrentStudyAgain) {
    // Mark 18 is on the year page and mark 7 on the month page, so a non-zero x shows the page was
    // drawn again.
    for (int16_t etude : {2, 6}) {
        Fenetre f;
        f.etat.EtudeCourante = etude;
        // Output 1 is the screen, the value the window holds after drawing a page there.
        f.etat.Sortie = 1;
        f.fenetre.AfficheEtude();
        EXPECT_EQ(f.etat.EtudeCourante, etude);
        EXPECT_NE(f.fenetre.reperes().RepereX[etude == 2 ? 18 : 7], 0) << etude;
    }
}

TEST(FenetreEtudes, PrintingTheYearAndMonthPagesToAPdfFile) {
    struct Cas {
        int16_t etude;
        const char* titre;
    };
    for (const Cas& c : {Cas{2, "Etude de l'année"}, Cas{6, "Pour Décembre 2026"}}) {
        Fenetre f;
        f.etat.EtudeCourante = c.etude;
        const std::string pdf = numtest::makeTempDir("pdf") + "etude.pdf";
        // Scripts the print dialog's answer with false and a path, so the print is written to this
        // PDF file.
        f.dialogues.repondImprimante(false, pdf);
        f.fenetre.menImprimer_Click();
        QProcess texte;
        texte.start("pdftotext", {QString::fromStdString(pdf), "-"});
        ASSERT_TRUE(texte.waitForFinished(20000));
        const QString lu = QString::fromUtf8(texte.readAllStandardOutput());
        EXPECT_TRUE(lu.contains(QString::fromUtf8(c.titre))) << c.titre;
        // Only the year page prints a comments section; the month page must not have one.
        EXPECT_EQ(lu.contains("Commentaires :"), c.etude == 2) << c.titre;
    }
}

TEST(FenetreEtudes, LifeLineNamesItsNumbersUnderTheMouseAndPrintsOnASheetOnItsSide) {
    Fenetre f;
    f.fenetre.MenVie_Click();
    EXPECT_EQ(f.etat.EtudeCourante, num::EtudeLigneDeVie);
    EXPECT_GT(f.pixelsDessines(), 1000);
    const auto& zones = f.fenetre.reperes().Zones;
    for (const std::string nom : {"Réalisation 2", "Année Personnelle 2026", "Lettre du nom 1975"}) {
        // The name, then the value: "Réalisation 2 : 8, de 2003 à 2012".
        const auto z = std::find_if(zones.begin(), zones.end(),
                                    [&](const auto& x) { return x.nom.rfind(nom + " : ", 0) == 0; });
        ASSERT_NE(z, zones.end()) << nom;
        // Moves to the centre of the zone's box: x1 = 100 and x2 = 300 give x = 200.
        f.fenetre.Pic_MouseMove(float(z->x1 + z->x2) / 2, float(z->y1 + z->y2) / 2);
        // What the picture area gives the window system to show.
        EXPECT_EQ(f.fenetre.Pic()->toolTip().toStdString(), z->nom);
    }
    // This corner point lies in no named zone here, so the picture's tip must be cleared.
    f.fenetre.Pic_MouseMove(10, 10);
    EXPECT_EQ(f.fenetre.Pic()->toolTip().toStdString(), "");

    // The PDF checks that follow run only when no printer is installed.
    if (num::SortieImprimante::existeImprimante()) GTEST_SKIP() << "a printer is installed";
    const std::string pdf = numtest::makeTempDir("pdf") + "vie.pdf";
    f.dialogues.repondImprimante(false, pdf);
    f.fenetre.menImprimer_Click();
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(20000));
    // A4 on its side: wider than high.
    const auto taille = QRegularExpression("Page size: +([\\d.]+) x ([\\d.]+)")
                            .match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(taille.hasMatch());
    // 842 x 595 points is A4 on its side; the tolerance of one point allows for rounding in
    // pdfinfo's output.
    EXPECT_NEAR(taille.captured(1).toDouble(), 842, 1);
    EXPECT_NEAR(taille.captured(2).toDouble(), 595, 1);
    QProcess texte;
    texte.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(texte.waitForFinished(20000));
    const QString lu = QString::fromUtf8(texte.readAllStandardOutput());
    EXPECT_TRUE(lu.contains("Ligne de vie"));
    EXPECT_FALSE(lu.contains("Commentaires :"));
}
