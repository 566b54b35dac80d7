/*
 * Tests for the course window FrmCoursLAR, run against a small course written by creeCoursFictif,
 * covering tab loading, lesson moves, fiche choice and pictures, definitions of underlined words,
 * search, copy, print, and opening from the main window. The FenetreCours fixture makes a fresh
 * course folder in SetUp, and `ouvre` then puts the folder and lesson into the shared EtatAppli
 * before building and showing the window. DialoguesScriptes supplies the user's answers: each
 * answer is queued before the menu action that asks for it, and the recorded questions and
 * messages are checked afterwards. CoursLivre reads the shipped course in NUM_PROGRAM_DIR, skips
 * when that course is not built, and points the data folder at a temporary one.
 */
#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "platform/Registre.h"
#include "texts/DocumentRtf.h"
#include "texts/NumCry.h"
#include "windows/FrmCoursLAR.h"
#include "windows/FrmGestCry.h"
#include "windows/Numero1.h"
#include "windows/RichTextBox.h"

#include "Fixture.h"
#include "tests/support/Accessibilite.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using num::FrmCoursLAR;

class FenetreCours : public ::testing::Test {
protected:
    // Each test gets a folder of its own, so files the window writes there, such as
    // TitresLecons.Txt and Temp.RTF, never carry over from one test to the next.
    void SetUp() override { dossier = numtest::creeCoursFictif(); }

    // The folder and lesson must be in `etat` before construction, because the window reads them
    // as it is built: opening on lesson 5 leaves the lesson scroll bar at 5. Delete-on-close is
    // turned off because the unique_ptr owns the window, and a Qt delete on close would free it a
    // second time. The fixed size keeps the geometry checks the same on every run.
    FrmCoursLAR& ouvre(int lecon = 1) {
        etat.DossierAppli = dossier;
        etat.LeconCourante = static_cast<int16_t>(lecon);
        fenetre = std::make_unique<FrmCoursLAR>(etat, dialogues);
        fenetre->setAttribute(Qt::WA_DeleteOnClose, false);
        fenetre->resize(1280, 1000);
        fenetre->show();
        return *fenetre;
    }
    // Tabs are numbered from 1 for the presentation, then 2 lesson, 3 fiches, 4 exercises and 5
    // corrections, as the tests use them.
    QString texte(int t) const { return fenetre->TxtCours(t)->Text(); }
    // The radio buttons are named from ChkFiche_0, so button i stands for fiche i+1. click() emits
    // the same signals a user's click would, which setChecked alone would not.
    void choisitFiche(int i) {
        fenetre->findChild<QRadioButton*>(QStringLiteral("ChkFiche_%1").arg(i))->click();
    }
    bool ficheCochee(int i) const {
        return fenetre->findChild<QRadioButton*>(QStringLiteral("ChkFiche_%1").arg(i))->isChecked();
    }

    // Ends with "/", so file names are appended directly.
    std::string dossier;
    num::EtatAppli etat;
    plat::DialoguesScriptes dialogues;
    std::unique_ptr<FrmCoursLAR> fenetre;
};

TEST_F(FenetreCours, SOuvreSurLaPresentationAvecLeMenuDesLecons) {
    auto& f = ouvre(5);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Cours Numérologie LA Rolavin "));
    EXPECT_EQ(f.OngletCourant(), 1);
    EXPECT_TRUE(texte(1).startsWith(QStringLiteral("Présentation du cours")));
    EXPECT_EQ(f.CadCours(1)->title(), QStringLiteral("Numérologie Luc-Armand Rolavin,  Présentation"));
    EXPECT_EQ(f.HScrLecon()->value(), 5) << "the lesson last shown";
    EXPECT_FALSE(f.findChild<QGroupBox*>(QStringLiteral("CadLecon"))->isVisible());
    EXPECT_FALSE(f.findChild<QMenu*>(QStringLiteral("MenL"))->isEnabled());
    EXPECT_FALSE(f.action(QStringLiteral("MenCry"))->isVisible());
    EXPECT_EQ(f.action(QStringLiteral("MenLec_1"))->text(), QStringLiteral("Leçon n°1 : Titre 1"));
    EXPECT_EQ(f.action(QStringLiteral("MenLec_17"))->text(), QStringLiteral("Leçon n°17 : Titre 17"));
    // F3 is the shortcut of "find next", which RechercheEtSuivant exercises as MenEdi_Click(3).
    EXPECT_EQ(f.action(QStringLiteral("MenEdi_3"))->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_TRUE(fs::exists(dossier + "TitresLecons.Txt"));

    // The Lessons menu does nothing on the presentation.
    f.MenLec_Click(9);
    EXPECT_EQ(f.HScrLecon()->value(), 5);

    // Leaving the presentation shows the lesson frame and loads the remembered lesson 5 into tab
    // 2.
    f.TabCours_Click(2);
    EXPECT_TRUE(f.findChild<QGroupBox*>(QStringLiteral("CadLecon"))->isVisible());
    EXPECT_TRUE(texte(2).startsWith(QStringLiteral("Titre 5\nLe nombre de la leçon 5")));
    EXPECT_EQ(f.CadCours(2)->title(),
              QStringLiteral("Numérologie Luc-Armand Rolavin,  Cours de la leçon n° 5"));
    // On a lesson tab, menu entry 9 moves to lesson 9 and writes it back into the shared `etat`,
    // which is how the next opening starts on it.
    f.MenLec_Click(9);
    EXPECT_TRUE(texte(2).startsWith(QStringLiteral("Titre 9")));
    EXPECT_EQ(etat.LeconCourante, 9);
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("LibNumLecon"))->text(), QStringLiteral("9 / 17"));

    // Closing removes the scratch file.
    EXPECT_TRUE(fs::exists(dossier + "Temp.RTF"));
    f.close();
    EXPECT_FALSE(fs::exists(dossier + "Temp.RTF"));
}

// Each case damages one course file, then opens the tab that reads it. The tab must show the full
// path and the reason instead of a text.
TEST_F(FenetreCours, UnFichierDuCoursIllisibleEstNommeDansLeVolet) {
    struct Cas {
        const char* fichier;
        int onglet;
        void (*abime)(const std::string& chemin);
        const char* raison;
    };
    // Three kinds of damage are tried: an empty file, bytes that are not RTF, and a named pipe in
    // place of the file, which exists but is not a regular file.
    const Cas cas[] = {
        {"Lecons.RTF", 2, [](const std::string& c) { numtest::ecritFichier(c, ""); }, "fichier vide"},
        {"Fiches.RTF", 3,
         [](const std::string& c) { numtest::ecritFichier(c, "\xFF\xFE\x01 n'importe quoi"); },
         "ce n'est pas un texte RTF"},
        {"Exercices.RTF", 4,
         [](const std::string& c) {
             fs::remove(c);
             ::mkfifo(c.c_str(), 0600);
         },
         "ce n'est pas un fichier ordinaire"},
    };
    for (const Cas& c : cas) {
        // A new folder without pictures for each case, so only one file is damaged at a time.
        dossier = numtest::creeCoursFictif(false);
        c.abime(dossier + c.fichier);
        auto& f = ouvre(3);
        f.TabCours_Click(c.onglet);
        EXPECT_EQ(texte(c.onglet), QStringLiteral("Fichier du cours illisible : %1%2 (%3)")
                                       .arg(QString::fromStdString(dossier), c.fichier, c.raison));
        // The window is destroyed before the next case builds a new folder and window.
        fenetre.reset();
    }
    // The titles of an empty lessons file are not kept: the menu shows the lessons by number.
    EXPECT_FALSE(fs::exists(dossier + "TitresLecons.Txt") &&
                 numtest::litFichier(dossier + "TitresLecons.Txt").empty());
}

TEST_F(FenetreCours, LeModeCacheMontreCrypter) {
    // Only this command code shows MenCry. With the default state it stays hidden, as the first
    // test checks.
    etat.CodeCommande = num::CodeCoursCache;
    EXPECT_TRUE(ouvre().action(QStringLiteral("MenCry"))->isVisible());
}

// Chargements counts file loads. Returning to a tab that already holds the current lesson, or to
// the presentation once it is loaded, adds nothing, while the first visit to tab 5 adds exactly
// one.
TEST_F(FenetreCours, UnOngletQuiMontreDejaSaLeconNEstPasRecharge) {
    auto& f = ouvre(3);
    f.TabCours_Click(2);
    f.TabCours_Click(4);
    EXPECT_TRUE(texte(4).startsWith(QStringLiteral("Question 3")));
    const int chargements = f.Chargements();
    f.TabCours_Click(2);
    f.TabCours_Click(1);
    EXPECT_EQ(f.Chargements(), chargements);
    f.TabCours_Click(5);
    EXPECT_EQ(f.Chargements(), chargements + 1);
    EXPECT_TRUE(texte(5).startsWith(QStringLiteral("Réponse 3")));
    // A new lesson reloads the tab shown, and the others when they are shown again.
    f.HScrLecon()->setValue(4);
    EXPECT_TRUE(texte(5).startsWith(QStringLiteral("Réponse 4")));
    f.TabCours_Click(2);
    EXPECT_TRUE(texte(2).startsWith(QStringLiteral("Titre 4")));
}

// Moving to a later lesson opens on fiche 1 and moving to an earlier one opens on fiche 3. The
// expected picture names fit 3×(lesson−1)+fiche: lesson 5 fiche 1 gives FICHE 13, and lesson 4
// fiche 3 gives FICHE 12.
TEST_F(FenetreCours, LesFichesSuiventLeSensDuParcours) {
    auto& f = ouvre(5);
    f.TabCours_Click(3);
    EXPECT_TRUE(texte(3).startsWith(QStringLiteral("Fiche 5-1")));
    EXPECT_EQ(f.ImageFiche(), dossier + "Fiches/FICHE 13.png");
    EXPECT_TRUE(f.PicFiches()->isVisible());
    EXPECT_FALSE(f.PicFiches()->pixmap().isNull());
    // The picture stands above the text, which it does not cover.
    EXPECT_LE(f.PicFiches()->geometry().bottom(), f.TxtCours(3)->geometry().top());

    f.HScrLecon()->setValue(4); // back: the last fiche
    EXPECT_TRUE(texte(3).startsWith(QStringLiteral("Fiche 4-3")));
    // Radio button 2 is the third fiche, and FicheMontree counts from 1.
    EXPECT_TRUE(ficheCochee(2));
    EXPECT_EQ(f.FicheMontree(), 3);
    EXPECT_EQ(f.ImageFiche(), dossier + "Fiches/FICHE 12.png");
    EXPECT_EQ(f.CadCours(3)->title(),
              QStringLiteral("Numérologie Luc-Armand Rolavin,  Fiche 3 de la leçon n° 4"));

    // Button 1 picks fiche 2 of lesson 4. The forward move that follows still resets to the first
    // fiche.
    choisitFiche(1);
    EXPECT_TRUE(texte(3).startsWith(QStringLiteral("Fiche 4-2")));
    f.HScrLecon()->setValue(5); // forward: the first fiche
    EXPECT_TRUE(texte(3).startsWith(QStringLiteral("Fiche 5-1")));
    EXPECT_TRUE(ficheCochee(0));

    // A fiche without a picture: the text takes the whole frame.
    f.HScrLecon()->setValue(8);
    EXPECT_TRUE(f.ImageFiche().empty());
    EXPECT_FALSE(f.PicFiches()->isVisible());
    EXPECT_LT(f.TxtCours(3)->Top(), 600);
}

// A caret inside an underlined word selects the whole word and puts its definition in the tooltip,
// with the definition's lines joined by " / ". The offsets +3 and +1 both fall inside "nombre".
TEST_F(FenetreCours, UnClicDansUnMotSouligneMontreSaDefinition) {
    auto& f = ouvre(1);
    f.TabCours_Click(2);
    num::RichTextBox* boite = f.TxtCours(2);
    const int nombre = boite->Text().indexOf(QStringLiteral("nombre"));
    ASSERT_GT(nombre, 0);

    boite->SetSelStart(nombre + 3);
    f.ShowWordDefinition(2);
    EXPECT_EQ(boite->ToolTipText(), QStringLiteral("Définition du nombre. / Seconde ligne."));
    EXPECT_EQ(boite->SelText(), QStringLiteral("nombre"));

    // The tooltip is cleared before each call, so an earlier definition cannot make the next check
    // pass.
    boite->SetToolTipText({});
    boite->SetSelStart(nombre + 1);
    f.ShowWordDefinition(2);
    EXPECT_EQ(boite->ToolTipText(), QStringLiteral("Définition du nombre. / Seconde ligne."));

    // Outside any underline, the caret stays where it was.
    boite->SetToolTipText({});
    const int lecon = boite->Text().indexOf(QStringLiteral("leçon"));
    boite->SetSelStart(lecon + 2);
    f.ShowWordDefinition(2);
    EXPECT_TRUE(boite->ToolTipText().isEmpty());
    EXPECT_EQ(boite->SelStart(), lecon + 2);
    EXPECT_EQ(boite->SelLength(), 0);

    // A word that starts the text gets none: positions must be above 0.
    f.HScrLecon()->setValue(2);
    ASSERT_TRUE(boite->Text().startsWith(QStringLiteral("vibration")));
    boite->SetSelStart(3);
    f.ShowWordDefinition(2);
    EXPECT_TRUE(boite->ToolTipText().isEmpty());
    const int vibration = boite->Text().lastIndexOf(QStringLiteral("vibration"));
    boite->SetSelStart(vibration + 4);
    f.ShowWordDefinition(2);
    EXPECT_EQ(boite->ToolTipText(), QStringLiteral("Onde du nom."));
}

// MenEdi_Click(2) asks for the text and selects the first match, ignoring case, since "LEÇON"
// finds "leçon". MenEdi_Click(3) moves to the next match. Lesson 1 holds three matches: after the
// last, one press beeps and keeps the selection without any message, and the next press wraps back
// to the first.
TEST_F(FenetreCours, RechercheEtSuivant) {
    auto& f = ouvre(1);
    f.TabCours_Click(2);
    num::RichTextBox* boite = f.TxtCours(2);
    const QString t = boite->Text();

    dialogues.repondSaisie("LEÇON");
    f.MenEdi_Click(2);
    ASSERT_EQ(dialogues.questions().size(), 1u);
    EXPECT_EQ(dialogues.questions()[0].texte, "Rechercher dans le texte");
    EXPECT_EQ(dialogues.questions()[0].titre, "Cours Numérologie LA Rolavin ");
    const int premier = t.indexOf(QStringLiteral("leçon"));
    EXPECT_EQ(boite->SelStart(), premier);
    EXPECT_EQ(boite->SelLength(), 5);

    f.MenEdi_Click(3);
    EXPECT_EQ(boite->SelStart(), t.indexOf(QStringLiteral("leçon"), premier + 1));
    f.MenEdi_Click(3);
    const int dernier = t.lastIndexOf(QStringLiteral("leçon"));
    EXPECT_EQ(boite->SelStart(), dernier);
    f.MenEdi_Click(3); // nothing more: a beep, the selection stays
    EXPECT_EQ(boite->SelStart(), dernier);
    EXPECT_TRUE(dialogues.messages().empty());
    f.MenEdi_Click(3); // then from the top again
    EXPECT_EQ(boite->SelStart(), premier);

    // A failed search shows a single message. The input dialog, recorded as the second question,
    // offers the previous search as its default.
    dialogues.repondSaisie("introuvable");
    dialogues.repondMessage(plat::RepOk);
    f.MenEdi_Click(2);
    ASSERT_EQ(dialogues.messages().size(), 1u);
    EXPECT_EQ(dialogues.messages()[0], "Mot(s) non trouvé");
    EXPECT_EQ(dialogues.questions().back().genre, plat::DialoguesScriptes::Genre::Message);
    EXPECT_EQ(dialogues.questions()[1].defaut, "LEÇON") << "the last search is proposed";

    // A cancelled input starts no search, so no new message is added.
    dialogues.annuleSaisie(); // a cancel changes nothing
    f.MenEdi_Click(2);
    EXPECT_EQ(dialogues.messages().size(), 1u);
}

// MenEdi_Click(1) with nothing selected copies the whole text as "text/rtf", then restores the
// caret at 4 with an empty selection.
TEST_F(FenetreCours, CopierMetLeTexteEnRtfDansLePressePapiers) {
    auto& f = ouvre(1);
    f.TabCours_Click(2);
    num::RichTextBox* boite = f.TxtCours(2);
    boite->SetSelStart(4);
    f.MenEdi_Click(1);
    const QMimeData* donnees = QApplication::clipboard()->mimeData();
    ASSERT_NE(donnees, nullptr);
    ASSERT_TRUE(donnees->hasFormat(QStringLiteral("text/rtf")));
    QTextDocument copie;
    num::ChargeRtf(copie, donnees->data(QStringLiteral("text/rtf")).toStdString());
    EXPECT_EQ(copie.toPlainText().trimmed(), boite->Text().trimmed()) << "nothing selected: the whole text";
    EXPECT_EQ(boite->SelStart(), 4);
    EXPECT_EQ(boite->SelLength(), 0);

    // Ctrl+C in the text box is the menu's copy, not the box's own plain one.
    QApplication::clipboard()->clear();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    boite->setFocus();
    boite->SetSelLength(5);
    QTest::keyClick(boite, Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(QApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_EQ(QApplication::clipboard()->text(), boite->SelText());
}

// pdftotext writes to standard output through "-". simplified() collapses line breaks and runs of
// spaces, so the contains() checks do not depend on how the PDF wraps lines.
QString textePdf(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// If the tool prints nothing, the output splits into one empty line and the result is 1−2 = −1,
// which fails every count check.
int imagesPdf(const std::string& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QString::fromStdString(pdf)});
    p.waitForFinished(20000);
    // Two heading lines, then one line per picture.
    return static_cast<int>(
               QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).size()) -
           2;
}

TEST_F(FenetreCours, ImprimerDonneLEnTeteEtLImageDeLaFiche) {
    // QProcess::execute returns a negative value when the program cannot be started or crashes, so
    // the test is skipped instead of failing.
    if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0)
        GTEST_SKIP() << "poppler absent";
    auto& f = ouvre(4);
    f.TabCours_Click(2);

    // A cancelled printer dialog sets ImpressionAnnulee. The flags recorded for the dialog differ
    // when the text has a selection, as the later check with 265 shows.
    dialogues.annuleImprimante();
    f.MenFic_Click(1);
    EXPECT_TRUE(f.ImpressionAnnulee());
    EXPECT_EQ(dialogues.questions().back().demandeImprimante.drapeaux, 264);

    const std::string lecon = dossier + "lecon.pdf";
    dialogues.repondImprimante(false, lecon);
    // A lesson prints with the frame's heading and a page number, and with no picture.
    f.MenFic_Click(1);
    EXPECT_FALSE(f.ImpressionAnnulee());
    const QString t = textePdf(lecon);
    EXPECT_TRUE(t.contains(QStringLiteral("Numérologie Luc-Armand Rolavin, Cours de la leçon n° 4")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(t.contains(QStringLiteral("Le nombre de la leçon 4")));
    EXPECT_EQ(imagesPdf(lecon), 0);

    // A fiche with a selection prints its own heading and the fiche text, no page number, and one
    // picture: FICHE 10, for lesson 4 fiche 1.
    f.TabCours_Click(3);
    f.TxtCours(3)->SetSelStart(0);
    f.TxtCours(3)->SetSelLength(3);
    const std::string fiche = dossier + "fiche.pdf";
    dialogues.repondImprimante(false, fiche);
    f.MenFic_Click(1);
    EXPECT_EQ(dialogues.questions().back().demandeImprimante.drapeaux, 265) << "with a selection";
    const QString tf = textePdf(fiche);
    EXPECT_TRUE(tf.contains(QStringLiteral("Fiche 1 de la leçon n° 4"))) << tf.toStdString();
    EXPECT_TRUE(tf.contains(QStringLiteral("Fiche 4-1")));
    EXPECT_FALSE(tf.contains(QStringLiteral("Page 1")));
    EXPECT_EQ(imagesPdf(fiche), 1);
}

// A right click copies the selection, here the first five characters "Titre", into the title of
// the lesson frame.
TEST_F(FenetreCours, LeClicDroitEcritLaSelectionDansLeCadreDeLaLecon) {
    auto& f = ouvre(1);
    f.TabCours_Click(2);
    num::RichTextBox* boite = f.TxtCours(2);
    boite->SetSelStart(0);
    boite->SetSelLength(5);
    emit boite->MouseDown(Qt::RightButton, {}, {});
    EXPECT_EQ(f.findChild<QGroupBox*>(QStringLiteral("CadLecon"))->title(), QStringLiteral("Titre"));
}

// The F2 action of the main window makes one non-modal FrmCoursLAR child. A second trigger brings
// back the minimized window instead of making another.
TEST_F(FenetreCours, F2OuvreLeCoursUneSeuleFoisEtLeRameneSIlEstReduit) {
    etat.DossierAppli = dossier;
    plat::Registre registre(dossier + "registre.ini");
    num::Numero1 principale(etat, dialogues, registre);
    QAction* cours = principale.action(QStringLiteral("menCours"));
    ASSERT_EQ(cours->shortcut(), QKeySequence(Qt::Key_F2));
    cours->trigger();
    auto ouvertes = principale.findChildren<FrmCoursLAR*>();
    ASSERT_EQ(ouvertes.size(), 1);
    FrmCoursLAR* f = ouvertes.front();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    f->showMinimized();
    cours->trigger();
    EXPECT_EQ(principale.findChildren<FrmCoursLAR*>().size(), 1);
    EXPECT_FALSE(f->isMinimized());
    f->close(); // deleted on close: F2 makes a new one, on the lesson last shown
    // Closing only schedules the deletion, and sending the deferred-delete events carries it out
    // before the child count is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principale.findChildren<FrmCoursLAR*>().isEmpty());
}

// Tag lists the file names of the checked boxes, each followed by "|". Boxes 1 and 3 give the
// lesson and fiche files.
TEST(GestCry, OkListeLesFichiersCoches) {
    num::FrmGestCry g;
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Form1"));
    g.Check1(1)->setChecked(true);
    g.Check1(3)->setChecked(true);
    g.CmdOk()->click();
    EXPECT_EQ(g.Tag(), "Lecons.Rtf|Fiches.Rtf|");
}

// The shipped course, read as a learner goes through it; the files the window writes go to a folder
// of their own.
class CoursLivre : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp skips the test body too.
        if (!fs::exists(NUM_PROGRAM_DIR "Lecons.RTF")) GTEST_SKIP() << "course not built";
        etat.DossierAppli = NUM_PROGRAM_DIR;
        etat.DossierDonnees = numtest::makeTempDir("donnees");
    }
    num::EtatAppli etat;
    plat::DialoguesScriptes dialogues;
};

// Walks tabs 2 to 5 over all 17 lessons, and each of the three fiches on tab 3, so every text is
// non-empty and every fiche has a picture. A menu entry longer than 14 characters holds more than
// its "Leçon n°N : " prefix.
TEST_F(CoursLivre, ChaqueOngletDeChaqueLeconAUnTexteEtChaqueFicheSonImage) {
    FrmCoursLAR f(etat, dialogues);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(f.TxtCours(1)->Text().isEmpty());
    for (int i = 1; i <= 17; ++i)
        EXPECT_GT(f.action(QStringLiteral("MenLec_%1").arg(i))->text().size(), 14)
            << "a title for lesson " << i;
    for (int t = 2; t <= 5; ++t) {
        f.TabCours_Click(t);
        for (int lecon = 1; lecon <= 17; ++lecon) {
            f.HScrLecon()->setValue(lecon);
            for (int fiche = 0; fiche < (t == 3 ? 3 : 1); ++fiche) {
                if (t == 3) f.findChild<QRadioButton*>(QStringLiteral("ChkFiche_%1").arg(fiche))->click();
                EXPECT_FALSE(f.TxtCours(t)->Text().trimmed().isEmpty()) << "tab " << t << " lesson " << lecon;
                if (t == 3) {
                    EXPECT_FALSE(f.ImageFiche().empty()) << "lesson " << lecon << " fiche " << fiche + 1;
                }
            }
        }
    }
    // Reading the whole course must leave the program folder free of the scratch file.
    EXPECT_FALSE(fs::exists(NUM_PROGRAM_DIR "Temp.RTF"));
}

// CrypteFichier writes Lecons.Ryy beside the source with different bytes. A window reading the Ryy
// file must show the same lesson texts and menu titles as one reading the plain file.
TEST_F(CoursLivre, LesLeconsBrouilleesSeRelisentALIdentique) {
    const std::string d = numtest::makeTempDir("brouille");
    fs::copy_file(NUM_PROGRAM_DIR "Lecons.RTF", d + "Lecons.RTF");
    std::vector<num::LigneRejetee> rejets;
    ASSERT_TRUE(num::CrypteFichier(d, "Lecons.Rtf", rejets));
    EXPECT_TRUE(rejets.empty());
    EXPECT_NE(numtest::litFichier(d + "Lecons.Ryy"), numtest::litFichier(d + "Lecons.RTF"));

    etat.DossierAppli = NUM_PROGRAM_DIR;
    FrmCoursLAR simple(etat, dialogues);
    simple.setAttribute(Qt::WA_DeleteOnClose, false);
    simple.TabCours_Click(2);
    // Removing the plain file leaves Lecons.Ryy as the only lesson source in `d`.
    fs::remove(d + "Lecons.RTF");
    etat.DossierAppli = d;
    FrmCoursLAR brouille(etat, dialogues);
    brouille.setAttribute(Qt::WA_DeleteOnClose, false);
    brouille.TabCours_Click(2);
    for (int lecon = 1; lecon <= 17; ++lecon) {
        simple.HScrLecon()->setValue(lecon);
        brouille.HScrLecon()->setValue(lecon);
        EXPECT_EQ(brouille.TxtCours(2)->Text(), simple.TxtCours(2)->Text()) << "lesson " << lecon;
        EXPECT_EQ(brouille.action(QStringLiteral("MenLec_%1").arg(lecon))->text(),
                  simple.action(QStringLiteral("MenLec_%1").arg(lecon))->text());
    }
}

} // namespace

// Each page of TabCours is made current in turn, since hidden controls differ from page to page.
// ControlesSansNom must find no control without a name a screen reader can say.
TEST_F(FenetreCours, ChaqueControleAUnNomQuUnLecteurDEcranPeutDire) {
    auto& f = ouvre(5);
    // QTabWidget indexes count from 0, unlike TabCours_Click.
    for (int onglet = 0; onglet < f.findChild<QTabWidget*>(QStringLiteral("TabCours"))->count(); ++onglet) {
        f.findChild<QTabWidget*>(QStringLiteral("TabCours"))->setCurrentIndex(onglet);
        EXPECT_EQ(numtest::ControlesSansNom(&f), std::vector<std::string>{}) << onglet;
    }
}

// Montre makes and shows the window through the QPointer. The size the user leaves must come back
// on the next opening, and the window must not be maximized.
TEST_F(FenetreCours, SeRouvreALaTailleOuLUtilisateurLaLaissee) {
    etat.DossierAppli = dossier;
    etat.LeconCourante = 1;
    QPointer<FrmCoursLAR> ouverte;
    FrmCoursLAR::Montre(ouverte, etat, dialogues, nullptr, nullptr);
    ASSERT_TRUE(ouverte);
    ouverte->showNormal();
    ouverte->resize(640, 480);
    ouverte->close();
    // Deleting at once nulls the QPointer, so the second Montre builds a new window instead of
    // showing the old one.
    delete ouverte.data();
    FrmCoursLAR::Montre(ouverte, etat, dialogues, nullptr, nullptr);
    EXPECT_FALSE(ouverte->isMaximized());
    EXPECT_EQ(ouverte->size(), QSize(640, 480));
    ouverte->close();
    delete ouverte.data();
}
