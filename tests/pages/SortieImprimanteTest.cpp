#include "pages/SortieImprimante.h"
#include "Outils.h"
#include "pages/EtudeNaissance.h"
#include "pages/Page.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

TEST(SortieImprimante, ThePageGoesToThePdfFileChosenInThePrintDialog) {
    pagestest::DialoguesNotes dialogues;
    dialogues.imprimanteAcceptee = true;
    dialogues.pdf = numtest::makeTempDir("imp") + "ma page.pdf";
    num::SortieImprimante sortie;
    ASSERT_TRUE(sortie.ouvre(dialogues));
    EXPECT_EQ(dialogues.impressions, 1);
    EXPECT_TRUE(dialogues.demandes.empty()) << "no other question than the print dialog";
    EXPECT_EQ(sortie.fichierPdf(), dialogues.pdf);

    num::EtatAppli etat;
    etat.Sortie = 2;
    etat.ThemeCourant.Noms[0] = "Dupont";
    etat.ThemeCourant.Noms[1] = "Jean";
    etat.ThemeCourant.JourNaiss = 17;
    etat.ThemeCourant.MoisNaiss = 7;
    etat.ThemeCourant.AnneeNaiss = 1975;
    num::Reperes reperes;
    num::Page page(etat, sortie.surface(), reperes, dialogues);
    num::EtudeNaissance(page);

    ASSERT_TRUE(QFile::exists(QString::fromStdString(sortie.fichierPdf())));
    QProcess p;
    p.start("pdftotext", {QString::fromStdString(sortie.fichierPdf()), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains("Etude de la Naissance"));
}

TEST(SortieImprimante, CancellingThePrintDialogPrintsNothing) {
    pagestest::DialoguesNotes dialogues;
    num::SortieImprimante sortie;
    EXPECT_FALSE(sortie.ouvre(dialogues));
    EXPECT_EQ(dialogues.impressions, 1);
}
