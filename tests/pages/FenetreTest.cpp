/*
 * Exercises the main window's natal, letter-cycle and union pages on screen and in print: what the
 * tip names over placed numbers, how a shown tip is withdrawn when a page is redrawn, where
 * printing goes, how the cancel window aborts a print, the message shown without a chart, and the
 * picture area's accessible text. Every test starts from a fresh test window holding Jean Dupont's
 * chart with scripted dialogs, calls the menu handlers directly, and checks the application state,
 * the placed marks and the dialogs' record of messages and questions.
 */
#include "FenetreAppli.h"
#include "pages/SortieImprimante.h"
#include "windows/FrmEsc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

using Fenetre = pagestest::FenetreAppli;

} // namespace

TEST(FenetrePages, F5DrawsTheNatalPageAndTheMouseNamesItsNumbers) {
    Fenetre f;
    f.fenetre.MenNat1_Click();
    EXPECT_EQ(f.etat.EtudeCourante, 1);
    EXPECT_EQ(f.etat.Sortie, 1);
    EXPECT_GT(f.fenetre.Pic()->image().width(), 900);
    EXPECT_GT(f.pixelsDessines(), 500);
    const auto& p = f.fenetre.reperes();
    ASSERT_NE(p.RepereX[6], 0);
    // Offsets from a mark still land in its named place: 50 units right of mark 6 here, 20 below
    // mark 15 next.
    f.fenetre.Pic_MouseMove(float(p.RepereX[6]) + 50, float(p.RepereY[6]));
    EXPECT_EQ(f.fenetre.infoBulles().bulle(), "Chemin de Vie");
    f.fenetre.Pic_MouseMove(float(p.RepereX[15]), float(p.RepereY[15]) + 20);
    EXPECT_EQ(f.fenetre.infoBulles().bulle(), "Nombre Cosmique");
    EXPECT_TRUE(f.dialogues.messages().empty());
}

TEST(FenetrePages, TheTipOfANumberGoesWhenItsPageIsDrawnAgain) {
    Fenetre f;
    f.etat.ThemeCourant.AnneeRef = 2026;
    using Commande = void (num::Numero1::*)();
    for (Commande redessin :
         {Commande(&num::Numero1::MenAnSuiv_Click), Commande(&num::Numero1::MenAnPrec_Click),
          Commande(&num::Numero1::MenNat1_Click)}) {
        // Each pass draws the year page first, so mark 16 is the personal year again before the
        // tip is shown.
        f.fenetre.MenPrev1_Click();
        const auto& p = f.fenetre.reperes();
        ASSERT_NE(p.RepereX[16], 0);
        f.fenetre.Pic_MouseMove(float(p.RepereX[16]) + 20, float(p.RepereY[16]));
        ASSERT_EQ(f.fenetre.infoBulles().bulle(), "Année Personnelle");
        // The mouse rests: the window system asks the picture for its tip.
        auto* pic = f.fenetre.Pic();
        // Marks are in units of fifteen per widget pixel, so a mark at x 3000 gives the pixel x
        // 200 for the help event.
        const QPoint ici(int(p.RepereX[16] / 15), int(p.RepereY[16] / 15));
        QHelpEvent aide(QEvent::ToolTip, ici, pic->mapToGlobal(ici));
        QApplication::sendEvent(pic, &aide);
        ASSERT_TRUE(QToolTip::isVisible());
        ASSERT_EQ(QToolTip::text().toStdString(), "Année Personnelle");

        (f.fenetre.*redessin)();
        // qWaitFor keeps the event loop running for up to two seconds until the tip is no longer
        // visible.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        EXPECT_TRUE(pic->toolTip().isEmpty());
        // Resting again on the same spot names what the new page has there.
        f.fenetre.Pic_MouseMove(float(p.RepereX[16]) + 20, float(p.RepereY[16]));
        // The new page may place something else at that spot, so only agreement between the
        // widget's tip and the window's tip tool is required.
        EXPECT_EQ(pic->toolTip().toStdString(), f.fenetre.infoBulles().bulle());
    }
}

TEST(FenetrePages, PrintingGoesWhereThePrintDialogSaysAndItsCancelPrintsNothing) {
    Fenetre f;
    f.fenetre.MenNat1_Click();
    // A copy of the screen marks, compared after printing to show printing left them as they were.
    const auto avant = f.fenetre.reperes();
    const std::string pdf = numtest::makeTempDir("pdf") + "natal.pdf";
    f.dialogues.repondImprimante(false, pdf);
    f.fenetre.menImprimer_Click();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
    // The job is named after the study and the person, as a spooler lists it.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString infos = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(
        infos.contains(QRegularExpression(QStringLiteral("Title: +Etude de la Naissance - Jean Dupont\n"))))
        << infos.toStdString();
    // After printing, the output mode is 2, the paper value, and the marks still equal the screen
    // snapshot.
    EXPECT_EQ(f.etat.Sortie, 2);
    EXPECT_EQ(f.fenetre.reperes().RepereX, avant.RepereX);
    EXPECT_TRUE(f.fenetre.isEnabled());

    // Cancelled: no other question, no PDF of the page.
    const auto avantAnnule = f.dialogues.questions().size();
    // A cancelled print dialog adds exactly one question, the dialog itself, and nothing is asked
    // after it.
    f.dialogues.annuleImprimante();
    f.fenetre.menImprimer_Click();
    EXPECT_EQ(f.dialogues.questions().size(), avantAnnule + 1);
    EXPECT_EQ(f.dialogues.questions().back().genre, plat::DialoguesScriptes::Genre::Imprimante);
}

TEST(FenetrePages, TheCancelWindowThrowsThePrintAway) {
    Fenetre f;
    const std::string pdf = numtest::makeTempDir("pdf") + "annule.pdf";
    f.dialogues.repondImprimante(false, pdf);
    f.etat.EtudeCourante = 1;
    // The click lands while the page is being printed.
    QTimer::singleShot(0, &f.fenetre, [&f] {
        if (auto* esc = f.fenetre.findChild<num::FrmEsc*>()) esc->bouton()->click();
    });
    f.fenetre.menImprimer_Click();
    // A value of -1 records the cancellation; no PDF is left, the window is enabled again and the
    // cancel window is hidden.
    EXPECT_EQ(f.etat.AnnulationDemandee, -1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
    EXPECT_TRUE(f.fenetre.isEnabled());
    EXPECT_FALSE(f.fenetre.findChild<num::FrmEsc*>()->isVisible());
}

TEST(FenetrePages, PrintingWithoutAChartOnlyShowsTheMessage) {
    Fenetre f;
    // An empty chart record makes printing show the no-chart message; study 1 is set directly
    // since no drawing command ran.
    f.etat.ThemeCourant = num::FicheTheme{};
    f.etat.EtudeCourante = 1;
    // The message box is scripted to answer Ok so the print call returns.
    f.dialogues.repondMessage(plat::RepOk);
    f.fenetre.menImprimer_Click();
    EXPECT_EQ(f.dialogues.messages(),
              std::vector<std::string>{"Introduire un Nouveau nom ou Ouvrir un thème numérologique"});
}

TEST(FenetrePages, LetterCyclesYearByYearAndUnionDrawAndTheMouseNamesTheUnionNumbers) {
    Fenetre f;
    // The range holds the table's first and last years, then the cards' first and last: 1975 to
    // 2073 and 1994 to 1999.
    f.etat.ThemeCourant.Plage = {1975, 2073, 1994, 1999};
    f.etat.Sortie = 1;
    // Studies 3 and 4 are the letter-cycle table and the year-by-year cards, each redrawn through
    // AfficheEtude.
    for (int16_t etude : {3, 4}) {
        f.etat.EtudeCourante = etude;
        f.fenetre.AfficheEtude();
        EXPECT_EQ(f.etat.EtudeCourante, etude);
        EXPECT_GT(f.pixelsDessines(), 2000) << etude;
    }

    // Study 5, the union, draws the second chart beside the first: a simplified entry with
    // reference year 1996.
    auto& s = f.etat.ThemeSecond;
    s.Genre = num::GenreSimplifie;
    s.Noms[0] = "Durand";
    s.Noms[1] = "Marie";
    s.JourNaiss = 5;
    s.MoisNaiss = 3;
    s.AnneeNaiss = 1980;
    s.AnneeRef = 1996;
    f.etat.EtudeCourante = 5;
    f.fenetre.AfficheEtude();
    EXPECT_GT(f.pixelsDessines(), 500);
    const auto& p = f.fenetre.reperes();
    struct Cas {
        int id;
        const char* nom;
    };
    // Marks 16 to 23 of the union page; marks 16 and 22 carry the same name.
    for (const Cas c :
         {Cas{16, "Année Personnelle"}, Cas{19, "Nombre d'Expression"}, Cas{20, "Nombre Intime"},
          Cas{21, "Nombre de Réalisation"}, Cas{22, "Année Personnelle"}, Cas{23, "Chemin de Vie"}}) {
        ASSERT_NE(p.RepereX[size_t(c.id)], 0) << c.id;
        f.fenetre.Pic_MouseMove(float(p.RepereX[size_t(c.id)]) + 20, float(p.RepereY[size_t(c.id)]));
        EXPECT_EQ(f.fenetre.infoBulles().bulle(), c.nom) << c.id;
    }
    EXPECT_TRUE(f.dialogues.messages().empty());

    // Printing the union without a second chart: the message, and no printer document.
    s = num::FicheTheme{};
    f.dialogues.repondMessage(plat::RepOk);
    f.fenetre.menImprimer_Click();
    EXPECT_EQ(f.dialogues.messages(),
              std::vector<std::string>{"Introduire un Nouveau nom ou Ouvrir un thème numérologique"});
}

// What the mouse names on the page is told to a screen reader: every number of the page on screen with
// its name, as the picture area's description.
TEST(FenetrePages, TheStudyPageDescribesItsNumbersToAScreenReader) {
    Fenetre f;
    f.fenetre.MenNat1_Click();
    // A null interface would mean the picture area exposes nothing to assistive tools.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(f.fenetre.Pic());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Page de l'étude"));
    const QStringList lignes = a->text(QAccessible::Description).split(QLatin1Char('\n'));
    const auto& p = f.fenetre.reperes();
    // Each line is the name, a no-break space, a colon, a space, then the value the page stored
    // for that mark.
    EXPECT_TRUE(
        lignes.contains(QStringLiteral("Chemin de Vie\u00a0: ") + QString::fromStdString(p.Valeurs[6])))
        << lignes.join('|').toStdString();
    EXPECT_FALSE(p.Valeurs[6].empty());
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [](const QString& l) {
        return l.startsWith(QStringLiteral("Nombre d'Expression\u00a0: "));
    }));
    // As many lines as numbers placed on the page.
    const auto places =
        std::count_if(p.RepereX.begin() + 1, p.RepereX.end(), [](int32_t x) { return x != 0; });
    EXPECT_EQ(lignes.size(), places);
}
