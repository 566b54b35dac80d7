/*
 * Exercises the application's small windows through their Qt widgets, found by object name: dialog
 * placement and button setup, the about box, the backup and restore window, the year-range window,
 * the print-cancel window and the progress and printing notices. Each test fills an EtatAppli,
 * opens a window on it, drives it with clicks, typed text or keys, and then checks both the window
 * and the fields it wrote back to the state. Message boxes and folder choices go through
 * DoubleDialogues. Answers are queued with repond, choisit or annule before the action that asks,
 * and the questions that were asked are read back afterwards.
 */
#include "Outils.h"
#include "files/EtatAppli.h"
#include "tests/files/DoubleDialogues.h"
#include "tests/support/TempHome.h"
#include "windows/AboutBox.h"
#include "windows/FenetresAttente.h"
#include "windows/FrmBackUp.h"
#include "windows/FrmEsc.h"
#include "windows/FrmShape.h"
#include "windows/Message.h"
#include "windows/PrepareDialogue.h"
#include "windows/frmPassage.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

using numtest::DoubleDialogues;
using numtest::enfant;
using numtest::tape;
using numtest::texteDe;

// Centring a 401-wide dialog in a 1000-wide area gives 299, so the half pixel is dropped. A dialog
// taller than the area is pinned at 0 only when the third argument is true; when it is false, the
// top goes to -70.
TEST(PrepareDialogue, PlacementAndButtonRolesFoundWithoutRegardToCase) {
    EXPECT_EQ(num::PositionDialogue({1000, 800}, {400, 200}, true), QPoint(300, 210));
    EXPECT_EQ(num::PositionDialogue({1000, 800}, {401, 1000}, true), QPoint(299, 0));
    EXPECT_EQ(num::PositionDialogue({1000, 800}, {401, 1000}, false), QPoint(299, -70));

    num::EtatAppli e;
    // Set to -1 first so that the check below shows PrepareDialogue puts it back to 0.
    e.Annule = -1;
    QDialog d;
    auto* ok = new QPushButton("x", &d);
    ok->setObjectName("cmdOK");
    // The object names differ in case from one another ("CMDCAN", "cmdaid"). The ampersand sits
    // inside the word, and preparation must move it to the first letter.
    auto* can = new QPushButton("A&nnuler", &d);
    can->setObjectName("CMDCAN");
    auto* aide = new QPushButton("?", &d);
    aide->setObjectName("cmdaid");
    int annulations = 0;
    QObject::connect(can, &QPushButton::clicked, [&] { ++annulations; });
    num::PrepareDialogue(&d, e);
    EXPECT_EQ(e.Remplissage, -1);
    EXPECT_EQ(e.Annule, 0);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(can->text().toStdString(), "&Annuler");
    EXPECT_EQ(aide->text().toStdString(), "Aide");
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Esc must reach the cancel button's clicked signal exactly once, so a plain hide of the
    // window would fail this check.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(annulations, 1);

    QDialog vide; // a window without any of the named buttons is normal
    num::PrepareDialogue(&vide, e);
    // Centring must also cope with a bare dialog.
    num::CentreFenetre(&vide, e);
}

TEST(AboutBox, TextsClosingAndASingleWindow) {
    num::EtatAppli e;
    QPointer<num::AboutBox> ouverte;
    // The QPointer tracks the open box. Montre hands back the same window while the pointer is
    // non-null.
    num::AboutBox* a = num::AboutBox::Montre(ouverte, e, nullptr);
    EXPECT_EQ(a->windowTitle().toStdString(), "A propos de Numérologie LAR");
    EXPECT_EQ(enfant<QLabel>(a, "lblTitle")->text().toStdString(), "Numérologie LAR");
    EXPECT_EQ(enfant<QLabel>(a, "lblVersion")->text().toStdString(), "Version 2.3.0");
    EXPECT_EQ(enfant<QLabel>(a, "LabRegister")->text().toStdString(), "Numérologie Natale ou Prévisionnelle");
    EXPECT_EQ(enfant<QLabel>(a, "LabAlea")->text().toStdString(), e.AdresseSupport);
    EXPECT_EQ(texteDe(a, "cmdOK"), "&OK");
    EXPECT_EQ(texteDe(a, "CmdCan"), "&Annuler");
    EXPECT_TRUE(enfant<QPushButton>(a, "cmdOK")->isDefault());
    EXPECT_FALSE(a->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(a->isModal());
    EXPECT_EQ(num::AboutBox::Montre(ouverte, e, nullptr), a); // a second one brings up the same window

    QTest::keyClick(enfant<QPushButton>(a, "cmdOK"), Qt::Key_X); // any character on "&OK"
    // The pointer only becomes null once the widget is destroyed, so closing must delete the box,
    // which can happen after control returns to the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ouverte.isNull(); }, 2000));
    // Closing through the OK button also leaves Annule at -1.
    EXPECT_EQ(e.Annule, -1);
    num::AboutBox* b = num::AboutBox::Montre(ouverte, e, nullptr);
    // Reset to 0 so the next check proves that the cancel button sets -1 on its own.
    e.Annule = 0;
    enfant<QPushButton>(b, "CmdCan")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ouverte.isNull(); }, 2000));
    EXPECT_EQ(e.Annule, -1);
}

namespace {

// Builds a backup window over a fresh application folder holding one file, a.num, and a separate
// destination folder. The tests show that operation 379 opens a backup and 380 opens a restore.
struct Sauvegarde {
    num::EtatAppli etat;
    DoubleDialogues d;
    std::unique_ptr<num::FrmBackUp> f;
    explicit Sauvegarde(int32_t operation) {
        etat.DossierAppli = numtest::makeTempDir("appli");
        etat.DossierDisquette = numtest::makeTempDir("disquette");
        etat.OperationCopie = operation;
        std::ofstream(etat.DossierAppli + "a.num") << "A";
        f = std::make_unique<num::FrmBackUp>(etat, d);
        f->show();
    }
};

} // namespace

TEST(FrmBackUp, CaptionsAndTheWaysToClose) {
    Sauvegarde restaure(380);
    EXPECT_EQ(restaure.f->windowTitle().toStdString(), "Restauration des Données");
    EXPECT_EQ(texteDe(restaure.f.get(), "ChkChoix"), "Fichiers .NUM");
    EXPECT_EQ(restaure.etat.Remplissage, 0);

    Sauvegarde s(379);
    EXPECT_EQ(s.f->windowTitle().toStdString(), "Sauvegarde des Données");
    EXPECT_TRUE(enfant<QCheckBox>(s.f.get(), "ChkChoix")->isChecked());
    EXPECT_TRUE(enfant<QPushButton>(s.f.get(), "CmdOP_2")->isHidden());
    EXPECT_EQ(texteDe(s.f.get(), "CmdOP_0"), "&Ok");
    // The close box asks for the medium exactly as "&Ok" does.
    s.d.repond(plat::RepOk);
    s.d.repond(plat::RepOk);
    // Closing with the title-bar box copies the file, just as "&Ok" does.
    s.f->close();
    EXPECT_FALSE(s.f->isVisible());
    const std::string copie = s.etat.DossierDisquette + "Sauvegarde Numérologie/";
    EXPECT_EQ(s.d.messages(),
              (std::vector<std::string>{"Insérer une disquette formatée dans le lecteur de disquettes A:\\",
                                        "1 fichier copié dans " + copie}));
    // The copy may land in a subfolder of the backup folder, so the whole tree is searched.
    bool copiee = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(copie))
        copiee |= e.path().filename() == "a.num";
    EXPECT_TRUE(copiee);
    EXPECT_EQ(s.etat.Annule, 0);

    // With the .NUM box unchecked, "&Ok" closes without asking anything and creates no backup
    // folder.
    Sauvegarde decoche(379);
    enfant<QCheckBox>(decoche.f.get(), "ChkChoix")->setChecked(false);
    enfant<QPushButton>(decoche.f.get(), "CmdOP_0")->click();
    EXPECT_TRUE(decoche.d.questions.empty());
    EXPECT_FALSE(decoche.f->isVisible());
    EXPECT_FALSE(std::filesystem::exists(decoche.etat.DossierDisquette + "Sauvegarde Numérologie"));

    // The cancel button asks nothing and marks the state as cancelled.
    Sauvegarde annule(379);
    enfant<QPushButton>(annule.f.get(), "CmdOP_1")->click();
    EXPECT_TRUE(annule.d.questions.empty());
    EXPECT_EQ(annule.etat.Annule, -1);
}

TEST(FrmBackUp, TheUserChoosesTheFolderOfTheBackupDrive) {
    Sauvegarde s(379);
    const std::string autre = numtest::makeTempDir("cle");
    // The chooser returns the folder without its last character. The window must store it as the
    // full path again, so that file names can be joined straight onto it.
    s.d.choisit(autre.substr(0, autre.size() - 1));
    enfant<QPushButton>(s.f.get(), "CmdLecteur")->click();
    EXPECT_EQ(s.etat.DossierDisquette, autre);
    EXPECT_EQ(enfant<QLabel>(s.f.get(), "LibLecteur")->toolTip().toStdString(), "A:\\ = " + autre);
    // Cancelling the chooser leaves the chosen folder as it was.
    s.d.annule();
    enfant<QPushButton>(s.f.get(), "CmdLecteur")->click();
    EXPECT_EQ(s.etat.DossierDisquette, autre);
}

namespace {

// Opens the year window with birth year 1960 and Plage {1960, 2058, 1994, 1999}. The tests show
// that study 3 fills the fields from the first pair of years and study 4 from the second pair.
struct Passage {
    num::EtatAppli etat;
    DoubleDialogues d;
    std::unique_ptr<num::frmPassage> f;
    Passage(int16_t etude, const QString& debut, const QString& fin) {
        etat.EtudeCourante = etude;
        etat.ThemeCourant.AnneeNaiss = 1960;
        etat.ThemeCourant.Plage = {1960, 2058, 1994, 1999};
        f = std::make_unique<num::frmPassage>(etat, d);
        f->show();
        // A null QString skips typing, so the field keeps what the window filled in. An empty but
        // non-null string would clear the field instead.
        if (!debut.isNull()) tape(f.get(), "txtAnDeb", debut);
        if (!fin.isNull()) tape(f.get(), "TxtAnFin", fin);
    }
};

} // namespace

TEST(frmPassage, CaptionsAndYearsOfTheStudy) {
    Passage lettres(3, {}, {});
    EXPECT_EQ(lettres.f->windowTitle().toStdString(), "Cycles de Lettres");
    EXPECT_EQ(texteDe(lettres.f.get(), "txtAnDeb"), "1960");
    EXPECT_EQ(texteDe(lettres.f.get(), "TxtAnFin"), "2058");
    Passage annees(4, {}, {});
    EXPECT_EQ(annees.f->windowTitle().toStdString(), "Etude Année par Année");
    EXPECT_EQ(texteDe(annees.f.get(), "txtAnDeb"), "1994");
    EXPECT_EQ(annees.etat.Annule, 0);
    EXPECT_TRUE(enfant<QPushButton>(annees.f.get(), "cmdOK")->isDefault());
}

TEST(frmPassage, OkChecksTheYearsAndStaysOpenUntilTheyAreValid) {
    const std::string avantNaissance =
        "L'année de départ des prévisions ne peut être antérieure à la date de naissance (1960)";
    const std::string finAvantDebut =
        "L'année de fin des prévisions ne peut être antérieure à l'année de début des prévisions";
    // Each case lists the typed years, the expected message and the field that should get focus. A
    // null focus means the years are accepted.
    struct Cas {
        QString debut, fin;
        std::string message;
        const char* focus;
    } cas[] = {
        {"1959", "2000", avantNaissance, "txtAnDeb"},
        {"abc", "2000", avantNaissance, "txtAnDeb"},
        {"1990", "1989", finAvantDebut, "TxtAnFin"},
        {"1999", "1999", "", nullptr},
    };
    // "abc" is refused with the same message as a year before 1960. Equal start and end years
    // (1999, 1999) are accepted.
    for (const auto& c : cas) {
        Passage p(4, c.debut, c.fin);
        p.d.repond(plat::RepOk);
        enfant<QPushButton>(p.f.get(), "cmdOK")->click();
        if (c.focus) {
            ASSERT_EQ(p.d.questions.size(), 1u);
            EXPECT_EQ(p.d.questions[0].texte, c.message);
            EXPECT_EQ(p.d.questions[0].style, plat::BtnOk);
            EXPECT_TRUE(p.f->isVisible());
            EXPECT_EQ(p.f->focusWidget()->objectName().toStdString(), c.focus);
            // A refused OK stores nothing, so the start year of the second pair stays 1994.
            EXPECT_EQ(p.etat.ThemeCourant.Plage[2], 1994);
        } else {
            EXPECT_TRUE(p.d.questions.empty());
            EXPECT_FALSE(p.f->isVisible());
            EXPECT_EQ(p.etat.ThemeCourant.Plage, (std::array<int16_t, 4>{1960, 2058, 1999, 1999}));
            EXPECT_EQ(p.etat.Annule, 0);
        }
        // Drops any scripted answer the case did not use before the fixture is destroyed.
        p.d.script.clear();
    }
}

TEST(frmPassage, LifeLineYearsGoToTheApplicationStateAndSpanAt121Years) {
    // Study 7 opens on 1960 and 2050 rather than on either pair from Plage.
    Passage vie(7, {}, {});
    EXPECT_EQ(vie.f->windowTitle().toStdString(), "Ligne de vie");
    EXPECT_EQ(texteDe(vie.f.get(), "txtAnDeb"), "1960");
    EXPECT_EQ(texteDe(vie.f.get(), "TxtAnFin"), "2050");

    // Years 1960 and 2081 are 121 apart and are refused. Years 1960 and 2080, 120 apart, are
    // accepted further down.
    Passage longue(7, "1960", "2081");
    longue.d.repond(plat::RepOk);
    enfant<QPushButton>(longue.f.get(), "cmdOK")->click();
    ASSERT_EQ(longue.d.questions.size(), 1u);
    EXPECT_EQ(longue.d.questions[0].texte, "La ligne de vie ne peut couvrir plus de 121 années");
    EXPECT_TRUE(longue.f->isVisible());
    EXPECT_EQ(longue.f->focusWidget()->objectName().toStdString(), "TxtAnFin");

    Passage choisie(7, "1960", "2080");
    enfant<QPushButton>(choisie.f.get(), "cmdOK")->click();
    EXPECT_FALSE(choisie.f->isVisible());
    // Life-line years go to PlageVieChoisie; Plage is left untouched.
    EXPECT_EQ(choisie.etat.PlageVieChoisie, (num::PlageVie{1960, 2080, 1960}));
    EXPECT_EQ(choisie.etat.ThemeCourant.Plage, (std::array<int16_t, 4>{1960, 2058, 1994, 1999}));
}

TEST(frmPassage, CancelAndCloseBoxStillStoreValidYears) {
    // Cancel still stores valid years into the first pair while setting Annule to -1.
    Passage valide(3, "1970", "1980");
    enfant<QPushButton>(valide.f.get(), "cmdCancel")->click();
    EXPECT_EQ(valide.etat.Annule, -1);
    EXPECT_EQ(valide.etat.ThemeCourant.Plage, (std::array<int16_t, 4>{1970, 1980, 1994, 1999}));
    EXPECT_FALSE(valide.f->isVisible());

    // Invalid years on cancel show one message, the window still closes, and nothing is stored.
    Passage invalide(3, "1900", "1980");
    invalide.d.repond(plat::RepOk);
    enfant<QPushButton>(invalide.f.get(), "cmdCancel")->click();
    EXPECT_EQ(invalide.d.questions.size(), 1u);
    EXPECT_FALSE(invalide.f->isVisible());
    EXPECT_EQ(invalide.etat.ThemeCourant.Plage[0], 1960);

    // The title-bar box stores the years but, unlike cancel, leaves Annule at 0.
    Passage croix(3, "1971", "1981");
    croix.f->close();
    EXPECT_EQ(croix.etat.Annule, 0);
    EXPECT_EQ(croix.etat.ThemeCourant.Plage[1], 1981);

    // 40000 exceeds 32767, the largest int16_t a Plage entry can hold, so the window stays open
    // and 2058 is kept.
    Passage enorme(3, "1971", "40000"); // beyond what a chart holds
    enorme.d.repond(plat::RepOk);
    enorme.d.repond(plat::RepOk);
    enfant<QPushButton>(enorme.f.get(), "cmdOK")->click();
    EXPECT_TRUE(enorme.f->isVisible());
    EXPECT_EQ(enorme.etat.ThemeCourant.Plage[1], 2058);
}

// Esc on the window is the same as its button: it never just hides the window, which would leave the
// print with no way to be cancelled.
TEST(FrmEsc, CancelStopsThePrintOnlyWhenPrinting) {
    // Runs every pair of (Esc key or button) and (Sortie 1 or 2).
    for (const bool echap : {false, true})
        for (int16_t sortie : {1, 2}) {
            SCOPED_TRACE(echap ? "Echap" : "bouton");
            num::EtatAppli e;
            e.Sortie = sortie;
            QMainWindow principale;
            // The main window starts disabled so the test can show that cancelling enables it
            // again.
            principale.setEnabled(false);
            int impressionsAnnulees = 0;
            // The callback counts print cancellations. It is expected to fire only when Sortie is
            // 2.
            num::FenetresAttente attente(e, {&principale, [&] { ++impressionsAnnulees; }}, &principale);
            num::FrmEsc& esc = attente.Esc();
            EXPECT_EQ(&attente.Esc(), &esc); // made once, then shown and hidden
            // Cleared first so the -1 seen afterwards comes from the cancel action.
            e.AnnulationDemandee = 0;
            esc.show();
            EXPECT_EQ(texteDe(&esc, "ButEsc"), "&Annuler");
            if (echap)
                QTest::keyClick(&esc, Qt::Key_Escape);
            else
                enfant<QPushButton>(&esc, "ButEsc")->click();
            EXPECT_EQ(e.AnnulationDemandee, -1);
            EXPECT_EQ(impressionsAnnulees, sortie == 2 ? 1 : 0);
            EXPECT_TRUE(principale.isEnabled());
            EXPECT_FALSE(esc.isVisible());
        }
    num::EtatAppli e;
    QMainWindow principale;
    // With 0 as the second argument, a main window that started enabled ends up disabled.
    num::ReactiveFenetre(e, 0, {&principale, {}});
    EXPECT_FALSE(principale.isEnabled());
}

TEST(FrmShape, BannerBarAndPrintingNotice) {
    num::EtatAppli e;
    num::FenetresAttente attente(e, {}, nullptr);
    num::FrmShape& s = attente.Shape();
    s.setWindowTitle("Patientez");
    // Avance takes a fraction: 0.5 gives half the window width, and 2 is capped at the full width.
    s.Avance(0.5);
    EXPECT_EQ(s.Shape1()->width(), s.width() / 2);
    s.Avance(2);
    EXPECT_EQ(s.Shape1()->width(), s.width());
    EXPECT_TRUE(s.Lib()->isHidden());

    // Set to 0 first so that the -1 checked below comes from showing the notice.
    e.Remplissage = 0;
    attente.MontreImpression();
    EXPECT_TRUE(attente.Notice().isVisible());
    EXPECT_EQ(attente.Notice().windowTitle().toStdString(), "Données envoyées à l'imprimante...");
    EXPECT_EQ(e.Remplissage, -1); // the notice does not reset it
    attente.CacheImpression();
    EXPECT_FALSE(attente.Notice().isVisible());
}
