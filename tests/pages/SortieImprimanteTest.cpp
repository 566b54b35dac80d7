#include "pages/SortieImprimante.h"
#include "Outils.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeNaissance.h"
#include "pages/Page.h"
#include "pages/SurfacePdf.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>

namespace {

// Printing the chart of Jean Dupont, born 17 July 1975.
num::EtatAppli imprimeDupont() {
    num::EtatAppli etat;
    etat.Sortie = 2;
    etat.ThemeCourant.Noms[0] = "Dupont";
    etat.ThemeCourant.Noms[1] = "Jean";
    etat.ThemeCourant.JourNaiss = 17;
    etat.ThemeCourant.MoisNaiss = 7;
    etat.ThemeCourant.AnneeNaiss = 1975;
    return etat;
}

} // namespace

TEST(SortieImprimante, ThePageGoesToThePdfFileChosenInThePrintDialog) {
    pagestest::DialoguesNotes dialogues;
    dialogues.imprimanteAcceptee = true;
    dialogues.pdf = numtest::makeTempDir("imp") + "ma page.pdf";
    num::SortieImprimante sortie;
    ASSERT_TRUE(sortie.ouvre(dialogues));
    EXPECT_EQ(dialogues.impressions, 1);
    EXPECT_TRUE(dialogues.demandes.empty()) << "no other question than the print dialog";
    EXPECT_EQ(sortie.fichierPdf(), dialogues.pdf);

    num::EtatAppli etat = imprimeDupont();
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

namespace {

// The frame of the first page of a PDF rendered at 36 dpi: its left, right, top and bottom pixels.
std::vector<int> cadre(const std::string& pdf) {
    const QString png = QString::fromStdString(numtest::makeTempDir("rendu")) + "p";
    QProcess p;
    p.start("pdftoppm", {"-r", "36", "-png", "-singlefile", QString::fromStdString(pdf), png});
    if (!p.waitForFinished(20000)) return {};
    const QImage image(png + ".png");
    auto sombre = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    const int my = image.height() / 2, mx = image.width() / 2;
    int g = 0, d = image.width() - 1, h = 0, b = image.height() - 1;
    while (g < image.width() && !sombre(g, my))
        ++g;
    while (d > 0 && !sombre(d, my))
        --d;
    while (h < image.height() && !sombre(mx, h))
        ++h;
    while (b > 0 && !sombre(mx, b))
        --b;
    return {g, d, h, b};
}

} // namespace

TEST(SortieImprimante, ThePrintedPageAndTheHeadlessPdfShareOneGeometry) {
    num::EtatAppli etat = imprimeDupont();
    etat.ThemeCourant.AnneeRef = 2026;
    num::Reperes reperes;
    pagestest::DialoguesNotes dialogues;
    const std::string dossier = numtest::makeTempDir("geometrie");
    dialogues.imprimanteAcceptee = true;
    dialogues.pdf = dossier + "fenetre.pdf";
    {
        num::SortieImprimante sortie;
        ASSERT_TRUE(sortie.ouvre(dialogues));
        num::Page page(etat, sortie.surface(), reperes, dialogues);
        num::NumeroCal::EtudeAnnee(page);
    }
    {
        num::SurfacePdf pdf(dossier + "outil.pdf");
        num::Page page(etat, pdf, reperes, dialogues);
        num::NumeroCal::EtudeAnnee(page);
    }
    const auto fenetre = cadre(dossier + "fenetre.pdf"), outil = cadre(dossier + "outil.pdf");
    ASSERT_EQ(fenetre.size(), 4u);
    EXPECT_GT(fenetre[0], 5); // a frame was found, inside the sheet
    EXPECT_EQ(fenetre, outil);
}
