#include "pages/SortieImprimante.h"
#include "Outils.h"
#include "pages/EtudeNaissance.h"
#include "pages/Page.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

TEST(SortieImprimante, WithoutAPrinterThePageGoesToThePdfFileTheUserNames) {
    pagestest::DialoguesNotes dialogues;
    dialogues.fichier = numtest::makeTempDir("imp") + "ma page"; // no extension: ".pdf" is added
    num::SortieImprimante sortie;
    ASSERT_TRUE(sortie.ouvre(dialogues, false));
    ASSERT_EQ(dialogues.demandes.size(), 1u);
    EXPECT_EQ(dialogues.demandes[0].filtre, "Document PDF (*.pdf)|*.pdf");
    EXPECT_EQ(sortie.fichierPdf(), dialogues.fichier + ".pdf");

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

TEST(SortieImprimante, CancellingTheFileQuestionPrintsNothing) {
    pagestest::DialoguesNotes dialogues;
    num::SortieImprimante sortie;
    EXPECT_FALSE(sortie.ouvre(dialogues, false));
    EXPECT_EQ(dialogues.demandes.size(), 1u);
}
