/*
 * Checks printing through SortieImprimante. ouvre asks the print dialog once through the
 * Dialogues; a Page then draws on surface(), and the PDF lands in the file chosen there. The tests
 * check that the chosen file changes only when a whole document is written, that a missing folder
 * or a full disk is reported through message, and that a cancelled dialog prints nothing. The last
 * test renders the printed page and a SurfacePdf page with pdftoppm and compares where their
 * frames fall.
 */
#include "pages/SortieImprimante.h"
#include "Outils.h"
#include "pages/EtudeAnnee.h"
#include "pages/EtudeNaissance.h"
#include "pages/Page.h"
#include "pages/SurfacePdf.h"
#include "tests/support/DisquePlein.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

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
    // The chosen path contains a space.
    dialogues.pdf = numtest::makeTempDir("imp") + "ma page.pdf";
    num::SortieImprimante sortie;
    ASSERT_TRUE(sortie.ouvre(dialogues));
    EXPECT_EQ(dialogues.impressions, 1);
    // The save dialog is never asked.
    EXPECT_TRUE(dialogues.demandes.empty()) << "no other question than the print dialog";
    EXPECT_EQ(sortie.fichierPdf(), dialogues.pdf);

    num::EtatAppli etat = imprimeDupont();
    num::Reperes reperes;
    num::Page page(etat, sortie.surface(), reperes, dialogues);
    num::EtudeNaissance(page);

    // The file already exists once the study returns, while sortie is still alive.
    ASSERT_TRUE(QFile::exists(QString::fromStdString(sortie.fichierPdf())));
    QProcess p;
    // With "-" as output, pdftotext writes the text to standard output, which is searched for the
    // title.
    p.start("pdftotext", {QString::fromStdString(sortie.fichierPdf()), "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains("Etude de la Naissance"));
}

namespace {

// Files beside the chosen one: the temporary file must not outlive the job.
std::size_t fichiersDe(const std::string& dossier) {
    std::size_t n = 0;
    // Every entry counts, hidden or not.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dossier))
        ++n;
    return n;
}

} // namespace

TEST(SortieImprimante, TheChosenFileIsReplacedOnlyByAWholeDocument) {
    const std::string dossier = numtest::makeTempDir("entier");
    pagestest::DialoguesNotes dialogues;
    dialogues.imprimanteAcceptee = true;
    num::EtatAppli etat = imprimeDupont();
    num::Reperes reperes;

    // A job thrown away (Échap during the drawing) leaves the earlier file as it was.
    dialogues.pdf = dossier + "page.pdf";
    std::ofstream(dialogues.pdf) << "ancienne page";
    {
        num::SortieImprimante sortie;
        ASSERT_TRUE(sortie.ouvre(dialogues));
        sortie.surface().Print("début");
        // KillDoc throws the job away mid-drawing; signaleErreur still returns true, and no
        // message is added.
        sortie.surface().KillDoc();
        EXPECT_TRUE(sortie.signaleErreur(dialogues));
    }
    EXPECT_EQ(numtest::contenuFichier(dialogues.pdf), "ancienne page");
    // Only page.pdf remains, so no temporary file is left behind.
    EXPECT_EQ(fichiersDe(dossier), 1u);

    // A FIFO at the chosen name is replaced, never opened (opening it would hang the program).
    dialogues.pdf = dossier + "tube.pdf";
    ASSERT_EQ(::mkfifo(dialogues.pdf.c_str(), 0600), 0);
    {
        num::SortieImprimante sortie;
        ASSERT_TRUE(sortie.ouvre(dialogues));
        num::Page page(etat, sortie.surface(), reperes, dialogues);
        num::EtudeNaissance(page);
        EXPECT_TRUE(sortie.signaleErreur(dialogues));
    }
    // The FIFO is gone, replaced by a regular file that begins with the PDF signature; the folder
    // holds two entries.
    EXPECT_TRUE(std::filesystem::is_regular_file(dialogues.pdf));
    EXPECT_EQ(numtest::contenuFichier(dialogues.pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(fichiersDe(dossier), 2u);
    EXPECT_TRUE(dialogues.messages.empty());

    // No room for the temporary file in a missing folder: said, and nothing is drawn.
    dialogues.pdf = dossier + "absent/page.pdf";
    num::SortieImprimante sortie;
    // ouvre fails and reports the missing folder in one message.
    EXPECT_FALSE(sortie.ouvre(dialogues));
    EXPECT_EQ(dialogues.messages, std::vector<std::string>{"Impossible d'écrire le fichier " + dialogues.pdf +
                                                           " (fichier ou dossier introuvable)"});
}

TEST(SortieImprimante, AFullDiskLeavesTheOldFileAndSaysSo) {
    numtest::DisquePlein disque;
    // Mounting the small file system needs root, so the test is skipped otherwise.
    if (!disque.monte()) GTEST_SKIP() << "monter un tmpfs demande d'être root";
    pagestest::DialoguesNotes dialogues;
    dialogues.imprimanteAcceptee = true;
    dialogues.pdf = disque.dossier() + "page.pdf";
    std::ofstream(dialogues.pdf) << "ancienne page";
    // The disk is filled after the old file is written, so that file stays readable.
    disque.remplit();
    num::EtatAppli etat = imprimeDupont();
    num::Reperes reperes;
    num::SortieImprimante sortie;
    // If even opening fails on the full disk, the test is skipped.
    if (!sortie.ouvre(dialogues)) GTEST_SKIP() << "pas même la place d'un fichier vide";
    num::Page page(etat, sortie.surface(), reperes, dialogues);
    num::EtudeNaissance(page);
    // signaleErreur returns false and reports the full disk once, and the old content is kept.
    EXPECT_FALSE(sortie.signaleErreur(dialogues));
    EXPECT_EQ(dialogues.messages, std::vector<std::string>{"Impossible d'écrire le fichier " + dialogues.pdf +
                                                           " (plus de place sur le disque)"});
    EXPECT_EQ(numtest::contenuFichier(dialogues.pdf), "ancienne page");
}

TEST(SortieImprimante, CancellingThePrintDialogPrintsNothing) {
    pagestest::DialoguesNotes dialogues;
    num::SortieImprimante sortie;
    // imprimanteAcceptee is false by default, so the dialog is cancelled and ouvre fails after
    // asking once.
    EXPECT_FALSE(sortie.ouvre(dialogues));
    EXPECT_EQ(dialogues.impressions, 1);
}

namespace {

// The frame of the first page of a PDF rendered at 36 dpi: its left, right, top and bottom pixels.
std::vector<int> cadre(const std::string& pdf) {
    const QString png = QString::fromStdString(numtest::makeTempDir("rendu")) + "p";
    QProcess p;
    p.start("pdftoppm", {"-r", "36", "-png", "-singlefile", QString::fromStdString(pdf), png});
    // If rendering does not finish within 20 seconds the result is empty, which fails the size
    // check of the caller.
    if (!p.waitForFinished(20000)) return {};
    const QImage image(png + ".png");
    // A pixel counts as dark when its grey level is below 160.
    auto sombre = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    const int my = image.height() / 2, mx = image.width() / 2;
    int g = 0, d = image.width() - 1, h = 0, b = image.height() - 1;
    // Each scan walks in from one edge along the middle row or column and stops at the first dark
    // pixel; with none it runs to the far edge.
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
    // The year study needs a reference year.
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
    // Both files must show the frame at the same pixels.
    EXPECT_EQ(fenetre, outil);
}
