/*
 * Drives the main window Numero1 through its menu actions, with file choices and dialog answers
 * queued beforehand on a DoubleDialogues object. Each test builds a Principale in a fresh
 * temporary application folder and starts it with demarre. It then arms pendantModal before
 * calling lance, because the triggered action opens a modal window and does not return until that
 * window closes; the queued callback fills and confirms the window from inside its event loop.
 * Results are read back from the EtatAppli fields, the menu actions' states and the files written
 * to disk.
 */
#include "Outils.h"
#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "files/Texte.h"
#include "files/Themes.h"
#include "pages/LigneDeVie.h"
#include "platform/Registre.h"
#include "tests/files/DoubleDialogues.h"
#include "tests/support/Accessibilite.h"
#include "tests/support/TempHome.h"
#include "windows/AboutBox.h"
#include "windows/Numero1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

using numtest::DoubleDialogues;
using numtest::enfant;
using numtest::tape;
using numtest::texteDe;

namespace {

// Acts on the modal window named nom as soon as it is up; a window that never comes fails the test
// and whatever modal window is open is closed, so nothing waits for ever.
void pendantModal(const QString& nom, std::function<void(QWidget*)> action, int essais = 300) {
    // The timer fires inside the nested event loop of whatever modal window is running, which is
    // how the callback reaches a window whose exec has not returned yet; with the default 300
    // tries and 10 ms per try, the wait lasts at least about 3 seconds.
    QTimer::singleShot(10, qApp, [=] {
        QWidget* w = QApplication::activeModalWidget();
        // Only the named window is acted on; any other modal window, such as a message box shown
        // before it, just makes this try fail and the polling go on.
        if (w && w->isVisible() && w->objectName() == nom) {
            action(w);
        } else if (essais > 0) {
            // Re-arms with one try fewer; the lambda captured the name and the action by value, so
            // each new try carries its own copies.
            pendantModal(nom, action, essais - 1);
        } else {
            ADD_FAILURE() << "no modal window " << nom.toStdString();
            // Closing the open window ends its exec, so the blocked action returns and the test
            // can finish with the failure recorded.
            if (w) w->close();
        }
    });
}

// Types a birth date of 17/8/1975 and the names into the entry window's fields; the "_0" fields
// are the first row of their group.
void remplitSaisie(QWidget* w, const QString& nom, const QString& prenom) {
    tape(w, "TxtJour_0", "17");
    tape(w, "TxtMois_0", "8");
    tape(w, "TxtAnnee_0", "1975");
    tape(w, "TxtNom", nom);
    tape(w, "TxtPrenom_0", prenom);
}

// Luc Roy, born 3 April 1980, studied from 1 January 2025.
num::FicheTheme roy() {
    // Noms holds seven entries, the surname first and the first name second; the unused ones stay
    // empty.
    num::FicheTheme f;
    f.Noms = {"Roy", "Luc", "", "", "", "", ""};
    f.JourNaiss = 3;
    f.MoisNaiss = 4;
    f.AnneeNaiss = 1980;
    f.JourRef = f.MoisRef = 1;
    f.AnneeRef = 2025;
    return f;
}

// The members are declared in this order because f is built from references to etat, d and
// registre; they are destroyed in reverse order, so the window goes before what it refers to.
struct Principale {
    num::EtatAppli etat;
    DoubleDialogues d;
    std::unique_ptr<plat::Registre> registre;
    std::unique_ptr<num::Numero1> f;

    Principale() {
        // Each fixture gets its own folder, so the settings file and the charts of one test never
        // reach another.
        etat.DossierAppli = numtest::makeTempDir("appli");
        registre = std::make_unique<plat::Registre>(etat.DossierAppli + "registre.ini");
        f = std::make_unique<num::Numero1>(etat, d, *registre);
    }
    void demarre() {
        // Startup completes through the event loop, so qWaitFor keeps processing events until
        // demarrageTermine reports it; DossierTheme is only set afterwards, so later file dialogs
        // and saves land in the application folder.
        f->Form_Load({});
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->demarrageTermine(); }));
        etat.DossierTheme = etat.DossierAppli;
    }
    // The action is found by object name and triggered synchronously, so whatever modal window it
    // opens has to be handled by a pendantModal armed beforehand.
    void lance(const char* commande) { f->action(QString::fromLatin1(commande))->trigger(); }
};

} // namespace

TEST(Numero1Fichiers, NewChartIsEnteredSavedAndRemembered) {
    Principale p;
    p.demarre();
    // Saving stays disabled until a chart exists.
    EXPECT_FALSE(p.f->action("MenEnregistrer")->isEnabled());
    pendantModal("NumSaisie", [](QWidget* w) {
        remplitSaisie(w, "martin", "Paul");
        enfant<QPushButton>(w, "CmdOkEnr")->click();
    });
    // Returns only after the entry window, confirmed with CmdOkEnr, has closed and the chart has
    // been saved.
    p.lance("menNouveau");
    EXPECT_EQ(p.etat.Annule, 0);
    EXPECT_EQ(p.etat.EtudeCourante, 1);
    EXPECT_EQ(p.etat.Sortie, 1);
    EXPECT_EQ(p.etat.ThemeCourant.Enregistre, -1);
    // The file name comes from the typed names: "martin" and "Paul" give MartinP.num.
    EXPECT_EQ(p.etat.FichierTheme, "MartinP.num");
    EXPECT_TRUE(num::FichierExiste(p.etat.DossierAppli + "MartinP.num"));
    EXPECT_TRUE(p.f->action("MenEnregistrer")->isEnabled());
    EXPECT_TRUE(p.f->action("MenComplet")->isChecked());

    // The next start reads the settings and the last chart again.
    Principale q;
    // q is pointed at p's folder before its startup, so Form_Load finds the settings and the chart
    // that p left there.
    q.etat.DossierAppli = p.etat.DossierAppli;
    q.f->Form_Load({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return q.f->demarrageTermine(); }));
    EXPECT_EQ(q.etat.FichierTheme, "MartinP.num");
    EXPECT_EQ(num::NomNettoye(q.etat.ThemeCourant.Noms[0]), "martin");
    EXPECT_EQ(q.etat.ThemeCourant.Enregistre, -1);
    EXPECT_EQ(q.etat.Sortie, 0); // nothing drawn
}

TEST(Numero1Fichiers, OpenShowsTheEntryWindowFilledThenTheYearRange) {
    Principale p;
    p.demarre();
    num::FicheTheme f = roy();
    f.Plage = {1980, 2078, 2023, 2028};
    int16_t dialogue = -1, ok = 0;
    const std::string dossier = numtest::makeTempDir("themes");
    p.d.choisit(dossier + "Roy.num");
    // Writes the chart to Roy.num through the queued file choice; ok is set to -1 on success.
    num::EnregistreTheme(p.etat, f, dialogue, ok, p.d);
    ASSERT_EQ(ok, -1);
    p.etat.FichierTheme.clear();

    p.d.choisit(dossier + "Roy.num");
    bool vuAvantDessin = false;
    // The year range window frmPassage only opens once the entry window is confirmed, so its
    // watcher is armed inside this callback, just before the CmdOk2_2 click. vuAvantDessin records
    // that the name was already filled in and nothing was drawn while the entry window was up.
    pendantModal("NumSaisie", [&](QWidget* w) {
        vuAvantDessin = texteDe(w, "TxtNom") == "Roy" && p.etat.Sortie == 0;
        pendantModal("frmPassage", [](QWidget* passage) {
            EXPECT_EQ(passage->windowTitle().toStdString(), "Cycles de Lettres");
            tape(passage, "txtAnDeb", "1990");
            enfant<QPushButton>(passage, "cmdOK")->click();
        });
        enfant<QPushButton>(w, "CmdOk2_2")->click();
    });
    p.lance("menOuvrir");
    EXPECT_EQ(p.d.questions.back().demande.titre, "Sélectionner un fichier");
    EXPECT_TRUE(vuAvantDessin);
    // DossierTheme follows the folder of the file that was opened.
    EXPECT_EQ(p.etat.DossierTheme, dossier);
    EXPECT_EQ(p.etat.EtudeCourante, 3);
    // The start year typed as 1990 ends up as the first value of the chart's range.
    EXPECT_EQ(p.etat.ThemeCourant.Plage[0], 1990);
    EXPECT_EQ(p.etat.Sortie, 1);
}

TEST(Numero1Fichiers, TheSecondPersonOfAUnionLeavesTheFirstChartsKindAlone) {
    Principale p;
    p.demarre();
    num::FicheTheme f = roy();
    int16_t dialogue = -1, ok = 0;
    p.d.choisit(p.etat.DossierAppli + "Roy.num");
    num::EnregistreTheme(p.etat, f, dialogue, ok, p.d);
    ASSERT_EQ(ok, -1);
    p.d.choisit(p.etat.DossierAppli + "Roy.num");
    // CmdOk2_5 confirms the opened chart as a full one, which the next assertion checks as
    // GenrePersonne.
    pendantModal("NumSaisie", [](QWidget* w) { enfant<QPushButton>(w, "CmdOk2_5")->click(); });
    p.lance("menOuvrir");
    ASSERT_EQ(p.etat.ThemeCourant.Genre, num::GenrePersonne);

    p.d.annule(); // no file for the second person: a new simplified entry
    pendantModal("NumSaisie", [](QWidget* w) {
        remplitSaisie(w, "Second", "Eve");
        enfant<QPushButton>(w, "CmdOk2_4")->click();
    });
    p.lance("MenCompar1");
    EXPECT_EQ(p.etat.ThemeSecond.Genre, num::GenreSimplifie);
    EXPECT_EQ(p.etat.ThemeCourant.Genre, num::GenrePersonne);
    EXPECT_TRUE(p.f->action("MenComplet")->isChecked());
    EXPECT_FALSE(p.f->action("MenSimplifie")->isChecked());
    num::FicheTheme dernier;
    // Dernier.Num must still hold the first person's full chart, not the second person's
    // simplified entry.
    ASSERT_TRUE(num::LitTheme(p.etat.DossierAppli + "Dernier.Num", dernier));
    EXPECT_EQ(dernier.Genre, num::GenrePersonne);
    EXPECT_EQ(dernier.Noms[0].substr(0, 3), "Roy");
}

TEST(Numero1Fichiers, QuittingSavesAnUnsavedChartAndStaysWhenItCannot) {
    Principale p;
    p.demarre();
    p.etat.ThemeCourant = roy();
    p.lance("MenQuitter");
    // An unsaved chart is written on quitting under the name built from surname and initial,
    // RoyL.num, next to the settings file Perso1.Dat.
    EXPECT_TRUE(num::FichierExiste(p.etat.DossierAppli + "RoyL.num"));
    EXPECT_TRUE(num::FichierExiste(p.etat.DossierAppli + "Perso1.Dat"));

    Principale q;
    q.demarre();
    q.f->show();
    q.etat.DossierTheme = "/proc/"; // cannot be written, even by root
    q.etat.ThemeCourant = roy();
    // Answers the single error message raised by the failed save.
    q.d.repond(plat::RepOk);
    q.lance("MenQuitter");
    EXPECT_EQ(q.d.messages().size(), 1u);
    EXPECT_TRUE(q.f->isVisible()); // nothing is lost: the program goes on
    EXPECT_EQ(q.etat.ThemeCourant.Enregistre, 0);
    q.f->hide(); // out of the way of the next window's quitting, which closes every window

    Principale r; // a first run without anything has nothing to save: no question, no Sans_Nom.num
    r.demarre();
    r.lance("MenQuitter");
    EXPECT_TRUE(r.d.questions.empty());
    EXPECT_FALSE(num::FichierExiste(r.etat.DossierAppli + "Sans_Nom.num"));
    EXPECT_TRUE(num::FichierExiste(r.etat.DossierAppli + "Perso1.Dat"));
}

// Covers four menu commands in turn: the year range window without a chart and then cancelled, the
// second person of a union, the backup and the about box.
TEST(Numero1Fenetres, YearRangeUnionBackupAndAbout) {
    Principale p;
    p.demarre();
    p.d.repond(plat::RepOk);
    p.lance("MenLet"); // no chart yet
    EXPECT_EQ(p.d.messages().back(), "Introduire un Nouveau nom ou Ouvrir un thème numérologique");

    p.etat.ThemeCourant.Noms = {"Roy", "Luc", "", "", "", "", ""};
    p.etat.ThemeCourant.AnneeNaiss = 1960;
    p.etat.ThemeCourant.Plage = {1960, 2058, 1994, 1999};
    pendantModal("frmPassage", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Etude Année par Année");
        enfant<QPushButton>(w, "cmdCancel")->click();
    });
    p.etat.Sortie = 0;
    p.lance("menAnnAnn");
    // Cancelling frmPassage sets Annule to -1 and leaves the chart undrawn.
    EXPECT_EQ(p.etat.Annule, -1);
    EXPECT_EQ(p.etat.Sortie, 0); // not drawn

    // Union: no file for the second person, so a new simplified entry.
    p.d.annule();
    pendantModal("NumSaisie", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "2me Saisie Nom, prénom et date  (Union ou Association)");
        remplitSaisie(w, "Second", "Eve");
        enfant<QPushButton>(w, "CmdOk2_4")->click();
    });
    p.lance("MenCompar1");
    // The second person's file choice is asked first; cancelling it leads to a new simplified
    // entry.
    EXPECT_EQ(p.d.questions.back().demande.titre, "Nom fichier du 2me intervenant (Annuler si Nouveau)");
    EXPECT_EQ(p.etat.ThemeSecond.Noms[0], "Second");
    EXPECT_EQ(p.etat.SecondIntervenant, 0);
    EXPECT_EQ(p.etat.EtudeCourante, 5);

    std::ofstream(p.etat.DossierAppli + "Roy.num") << "x";
    p.etat.DossierDisquette = numtest::makeTempDir("disquette");
    // Two OK answers are queued for the messages the backup shows.
    p.d.repond(plat::RepOk);
    p.d.repond(plat::RepOk);
    pendantModal("FrmBackUp", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Sauvegarde des Données");
        enfant<QPushButton>(w, "CmdOP_0")->click();
    });
    p.lance("MenBackup");
    EXPECT_EQ(p.etat.OperationCopie, 379);
    // Into the backup's folder, under the chart's path.
    bool copie = false;
    // The copy is searched through the whole backup folder, since it is placed below the chart's
    // own path there.
    for (const auto& e : std::filesystem::recursive_directory_iterator(p.etat.DossierDisquette))
        copie |= e.path().filename() == "Roy.num";
    EXPECT_TRUE(copie);

    p.lance("menAPropos");
    p.lance("menAPropos");
    // A second menAPropos creates no second AboutBox child.
    EXPECT_EQ(p.f->findChildren<num::AboutBox*>().size(), 1);
}

TEST(Numero1Fenetres, LifeLineYearsAreAskedInTheYearRangeWindow) {
    Principale p;
    p.demarre();
    p.etat.ThemeCourant.Noms = {"Sarl Roy", "", "", "", "", "", ""};
    p.etat.ThemeCourant.Genre = num::GenreSociete;
    p.d.repond(plat::RepOk);
    p.lance("MenViePeriode");
    // A company gets a message instead of the life line.
    EXPECT_EQ(p.d.messages().back(), num::MessageLigneDeVieSociete);

    p.etat.ThemeCourant.Noms = {"Roy", "Luc", "", "", "", "", ""};
    p.etat.ThemeCourant.Genre = num::GenrePersonne;
    p.etat.ThemeCourant.AnneeNaiss = 1960;
    pendantModal("frmPassage", [](QWidget* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Ligne de vie");
        // The window opens with the birth year 1960 as start and 2050 as end before the typed
        // values replace them.
        EXPECT_EQ(texteDe(w, "txtAnDeb"), "1960");
        EXPECT_EQ(texteDe(w, "TxtAnFin"), "2050");
        tape(w, "txtAnDeb", "1980");
        tape(w, "TxtAnFin", "2020");
        enfant<QPushButton>(w, "cmdOK")->click();
    });
    p.lance("MenViePeriode");
    EXPECT_EQ(p.etat.EtudeCourante, num::EtudeLigneDeVie);
    EXPECT_EQ(p.etat.Sortie, 1);
    // PlageVieChoisie holds the typed start 1980 and end 2020, together with the birth year 1960.
    EXPECT_EQ(p.etat.PlageVieChoisie, (num::PlageVie{1980, 2020, 1960}));
    // The chart's own ranges are those of the letter studies: untouched.
    EXPECT_EQ(p.etat.ThemeCourant.Plage, (std::array<int16_t, 4>{}));
}

TEST(Numero1Fichiers, EveryControlHasANameAScreenReaderSays) {
    Principale p;
    p.demarre();
    // ControlesSansNom lists the controls that have no accessible name; the list must be empty.
    EXPECT_EQ(numtest::ControlesSansNom(p.f.get()), std::vector<std::string>{});
}
