/*
 * Drives the name, first-name and date entry window through its widgets to check each way it is
 * opened and each way it is left. The Saisie fixture sets the flags for a new, second-person or
 * simplified entry, opens the window, and records each value the window passes to its callback.
 * The tests type text one character at a time so the change handlers run, then confirm with one of
 * the study buttons, cancel, or close. After that they check the fields written to ThemeCourant or
 * ThemeSecond, the scripted message boxes, focus, visibility, the saved chart files, and the
 * accessible names.
 */
#include "Outils.h"
#include "files/Chemins.h"
#include "files/EtatAppli.h"
#include "tests/files/DoubleDialogues.h"
#include "tests/support/Accessibilite.h"
#include "tests/support/TempHome.h"
#include "windows/NumSaisie.h"

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using numtest::DoubleDialogues;
using numtest::enfant;
using numtest::tape;
using numtest::texteDe;

namespace {

// Keeps the state, the dialog double and the callback log alive for as long as the window, which
// is built only when ouvre is called. The test can therefore adjust etat between construction and
// opening.
struct Saisie {
    num::EtatAppli etat;
    DoubleDialogues d;
    std::vector<int16_t> coches;
    std::unique_ptr<num::NumSaisie> f;

    // Each flag is stored as given; the tests pass -1 to turn it on and 0 to turn it off.
    explicit Saisie(int16_t nouvelle, int16_t second = 0, int16_t simplifiee = 0) {
        etat.DossierAppli = numtest::makeTempDir("appli");
        etat.DossierTheme = numtest::makeTempDir("themes");
        etat.DossierTheme2 = numtest::makeTempDir("themes2");
        etat.NouvelleSaisie = nouvelle;
        etat.SecondIntervenant = second;
        etat.SaisieSimplifiee = simplifiee;
    }
    num::NumSaisie& ouvre() {
        // The callback logs each int16_t it receives, so a test can check how many calls came and
        // what they carried.
        f = std::make_unique<num::NumSaisie>(etat, d, [this](int16_t g) { coches.push_back(g); });
        f->show();
        return *f;
    }
    // Uses isHidden, the widget's own hidden flag, rather than isVisible, which also depends on
    // its parents.
    bool visible(const char* nom) const { return !enfant<QWidget>(f.get(), nom)->isHidden(); }
    // Fills in a valid birth date, 17/8/1975.
    void remplitDate() {
        tape(f.get(), "TxtJour_0", "17");
        tape(f.get(), "TxtMois_0", "8");
        tape(f.get(), "TxtAnnee_0", "1975");
    }
    void clique(const char* nom) { enfant<QPushButton>(f.get(), nom)->click(); }
};

} // namespace

TEST(NumSaisie, NewEntryStartsBlankAndRowsAppearAsTheUserTypes) {
    Saisie s(-1);
    // A new entry must ignore the current chart, so this name must not show up.
    s.etat.ThemeCourant.Noms[0] = "Ancien";
    // The window reads the clock when it opens: the day it shows is the day before or after opening.
    const QDate avant = QDate::currentDate();
    auto& f = s.ouvre();
    const QDate apres = QDate::currentDate();
    EXPECT_EQ(f.windowTitle().toStdString(), "Saisie Nom, prénom et date");
    EXPECT_EQ(s.etat.Remplissage, 0);
    EXPECT_EQ(texteDe(&f, "TxtJour_0"), "");
    EXPECT_EQ(texteDe(&f, "TxtMois_0"), "");
    // The year box opens pre-filled with "19".
    EXPECT_EQ(texteDe(&f, "TxtAnnee_0"), "19");
    EXPECT_EQ(texteDe(&f, "TxtNom"), "");
    const std::string montre = texteDe(&f, "TxtJour_1") + "/" + texteDe(&f, "TxtMois_1") + "/" +
                               texteDe(&f, "TxtAnnee_1");
    EXPECT_TRUE(montre == avant.toString("dd/MM/yyyy").toStdString() ||
                montre == apres.toString("dd/MM/yyyy").toStdString())
        << montre;
    EXPECT_TRUE(enfant<QRadioButton>(&f, "ChxSaisie_0")->isChecked());
    EXPECT_EQ(f.typeSaisie(), 0);
    EXPECT_TRUE(s.visible("CadTypEtude"));
    EXPECT_FALSE(s.visible("CmdOk"));
    EXPECT_FALSE(s.visible("LibSimplifie"));
    EXPECT_EQ(enfant<QGroupBox>(&f, "CadDate")->title().toStdString(), "Date de naissance :");
    // All six first-name rows start hidden.
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE(s.visible(qPrintable(QString("TxtPrenom_%1").arg(k))));

    // One character in the name is not enough to reveal a row. At two characters, the first
    // first-name row appears, and text in that row then reveals the next one.
    tape(&f, "TxtNom", "R");
    EXPECT_FALSE(s.visible("TxtPrenom_0"));
    tape(&f, "TxtNom", "Ro");
    EXPECT_TRUE(s.visible("TxtPrenom_0"));
    EXPECT_TRUE(s.visible("LibPrenom_0"));
    EXPECT_TRUE(enfant<QLabel>(&f, "LibPrenom_0")->isEnabled());
    EXPECT_EQ(enfant<QLabel>(&f, "LibPrenom_0")->text().toStdString(), "Prénom usuel : ");
    EXPECT_FALSE(s.visible("TxtPrenom_1"));
    tape(&f, "TxtPrenom_0", "Lu");
    EXPECT_TRUE(s.visible("TxtPrenom_1"));
    numtest::efface(&f, "TxtNom"); // never hidden again by typing
    EXPECT_TRUE(s.visible("TxtPrenom_0"));
}

TEST(NumSaisie, SimplifiedAndCompanyKinds) {
    // With the third flag on, the simplified kind (2) is preselected, the study choice is hidden
    // and a single OK button takes its place.
    Saisie simple(-1, 0, -1);
    auto& f = simple.ouvre();
    EXPECT_EQ(f.typeSaisie(), 2);
    EXPECT_TRUE(enfant<QRadioButton>(&f, "ChxSaisie_2")->isChecked());
    EXPECT_FALSE(simple.visible("CadTypEtude"));
    EXPECT_TRUE(simple.visible("CmdOk"));
    EXPECT_TRUE(simple.visible("LibSimplifie"));
    EXPECT_EQ(enfant<QLabel>(&f, "LibSimplifie")->text().toStdString(), "(Saisie simplifiée)");
    for (const char* b : {"CmdOk2_1", "CmdOk2_2", "CmdOk2_3", "CmdOk2_5", "CmdOk2_10", "CmdOk2_4"})
        EXPECT_FALSE(simple.visible(b)) << b;
    tape(&f, "TxtNom", "Roy");
    tape(&f, "TxtPrenom_0", "Luc");
    EXPECT_TRUE(simple.visible("TxtPrenom_0"));
    EXPECT_FALSE(simple.visible("TxtPrenom_1")); // rows 2..6 never appear in a simplified entry

    Saisie societe(-1);
    auto& g = societe.ouvre();
    // Choosing the company kind sets the kind to -1, retitles the date frame, and swaps the
    // company name frame into the exact position of the person name frame.
    enfant<QRadioButton>(&g, "ChxSaisie_1")->click();
    EXPECT_EQ(g.typeSaisie(), -1);
    EXPECT_EQ(enfant<QGroupBox>(&g, "CadDate")->title().toStdString(), "Date de lancement ou de création :");
    EXPECT_TRUE(societe.visible("CadNomSociete"));
    EXPECT_FALSE(societe.visible("CadNom"));
    EXPECT_EQ(enfant<QWidget>(&g, "CadNomSociete")->pos(), enfant<QWidget>(&g, "CadNom")->pos());
    // Every slot is pre-filled, so the check below proves that confirming a company writes slot 0
    // and empties the other six.
    societe.etat.ThemeCourant.Noms = {"x", "a", "b", "c", "d", "e", "f"};
    societe.remplitDate();
    tape(&g, "TxtNomSociete", "SARL Lumière");
    societe.clique("CmdOk2_5");
    EXPECT_EQ(g.result(), QDialog::Accepted);
    EXPECT_EQ(societe.etat.ThemeCourant.Genre, -1);
    EXPECT_EQ(societe.etat.ThemeCourant.Noms,
              (std::array<std::string, 7>{"SARL Lumi\xE8re", "", "", "", "", "", ""}));
    // The callback is called once with the same value that was stored as the kind.
    EXPECT_EQ(societe.coches, std::vector<int16_t>{-1});
    EXPECT_EQ(societe.etat.EtudeCourante, 1);
}

TEST(NumSaisie, RefusalsShowTheMessageAndFocusTheField) {
    struct Cas {
        const char* champ;
        QString valeur;
        const char* message;
        const char* titre;
        const char* focus;
    } cas[] = {
        {"TxtJour_0", "32", "Jour incorrect (de 1 à 31)", "Entrer le date de naissance", "TxtJour_0"},
        {"TxtMois_1", "13", "Mois incorrect (de 1 à 12)", "Entrer le date de naissance", "TxtMois_1"},
        {"TxtAnnee_0", "2801", "Année incorrecte", "Entrer le date de naissance", "TxtAnnee_0"},
        {"TxtNom", "R", "Au moins 2 caractères pour le Nom", "", "TxtNom"},
        {"TxtPrenom_3", QString(51, 'p'), "Pas plus de 50 caractères pour les prénoms", "", "TxtPrenom_3"},
    };
    // Each case starts from a valid entry and then spoils one field. The three typed first-name
    // rows reveal the fourth row, TxtPrenom_3, so it can be filled.
    for (const auto& c : cas) {
        Saisie s(-1);
        s.etat.ThemeCourant.Noms[0] = "Avant";
        auto& f = s.ouvre();
        s.remplitDate();
        tape(&f, "TxtNom", "Roy");
        for (int k = 0; k < 3; ++k)
            tape(&f, qPrintable(QString("TxtPrenom_%1").arg(k)), "Jean");
        tape(&f, c.champ, c.valeur);
        s.d.repond(plat::RepOk);
        s.clique("CmdOk2_1");
        // A refusal asks exactly one OK-only question and focuses the faulty field. It leaves the
        // window open, the chart unchanged and the callback uncalled. Only the date errors carry a
        // title.
        ASSERT_EQ(s.d.questions.size(), 1u) << c.message;
        EXPECT_EQ(s.d.questions[0].texte, c.message);
        EXPECT_EQ(s.d.questions[0].titre, c.titre);
        EXPECT_EQ(s.d.questions[0].style, plat::BtnOk);
        ASSERT_NE(f.focusWidget(), nullptr);
        EXPECT_EQ(f.focusWidget()->objectName().toStdString(), c.focus);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(s.etat.ThemeCourant.Noms[0], "Avant");
        EXPECT_TRUE(s.coches.empty());
    }
}

TEST(NumSaisie, ConfirmButtonsSetTheStudyAndSaveWithButton255) {
    struct Cas {
        const char* bouton;
        int16_t etude;
    } cas[] = {{"CmdOk2_5", 1}, {"CmdOk2_1", 2},   {"CmdOk2_2", 3},
               {"CmdOk2_3", 4}, {"CmdOk2_10", 10}, {"CmdOkEnr", 1}};
    for (const auto& c : cas) {
        Saisie s(-1);
        // Starts at 6 so that every button visibly overwrites it.
        s.etat.EtudeCourante = 6;
        auto& f = s.ouvre();
        s.remplitDate();
        tape(&f, "TxtNom", " martin ");
        tape(&f, "TxtPrenom_0", "Paul");
        tape(&f, "TxtPrenom_1", "Louis");
        s.clique(c.bouton);
        EXPECT_EQ(f.result(), QDialog::Accepted) << c.bouton;
        EXPECT_EQ(s.etat.Annule, 0);
        EXPECT_EQ(s.etat.EtudeCourante, c.etude);
        const auto& t = s.etat.ThemeCourant;
        // The spaces around " martin " are removed. Slot 0 holds the family name, and first names
        // start at slot 1, so "Louis" lands in slot 2.
        EXPECT_EQ(t.Noms[0], "martin");
        EXPECT_EQ(t.Noms[2], "Louis");
        EXPECT_EQ(t.JourNaiss, 17);
        EXPECT_EQ(t.Plage[0], 1975);
        const bool enregistre = std::string(c.bouton) == "CmdOkEnr";
        EXPECT_EQ(t.Enregistre, enregistre ? -1 : 0);
        // The saved file name is the capitalised name plus the initials of the first names:
        // "martin", "Paul", "Louis" give MartinPL.num.
        EXPECT_EQ(num::FichierExiste(s.etat.DossierTheme + "MartinPL.num"), enregistre);
        EXPECT_EQ(s.coches, std::vector<int16_t>{0});
    }
}

TEST(NumSaisie, EditingAChartFillsTheFieldsAndMenuCommandsReset) {
    Saisie s(0);
    auto& t = s.etat.ThemeCourant;
    // Trailing spaces in the stored names must not reach the fields. Two first names show rows 0
    // to 2: the two filled rows plus one empty row.
    t.Noms = {"Roy   ", "Luc ", "Jean", "", "", "", ""};
    t.JourNaiss = 3;
    t.MoisNaiss = 4;
    t.AnneeNaiss = 1980;
    t.JourRef = 1;
    t.MoisRef = 1;
    t.AnneeRef = 2025;
    t.Enregistre = -1;
    auto& f = s.ouvre();
    EXPECT_EQ(texteDe(&f, "TxtNom"), "Roy");
    EXPECT_EQ(texteDe(&f, "TxtPrenom_1"), "Jean");
    EXPECT_EQ(texteDe(&f, "TxtJour_0"), "3");
    EXPECT_EQ(texteDe(&f, "TxtAnnee_1"), "2025");
    EXPECT_TRUE(s.visible("TxtPrenom_2"));
    EXPECT_FALSE(s.visible("TxtPrenom_3"));

    tape(&f, "TxtNom", "Autre");
    // MenDernier reloads the fields from the current chart, discarding the typing; menNouv blanks
    // them as for a new entry.
    f.findChild<QAction*>("MenDernier")->trigger();
    EXPECT_EQ(texteDe(&f, "TxtNom"), "Roy");
    f.findChild<QAction*>("menNouv")->trigger();
    EXPECT_EQ(texteDe(&f, "TxtNom"), "");
    EXPECT_EQ(texteDe(&f, "TxtAnnee_0"), "19");
    EXPECT_FALSE(s.visible("TxtPrenom_0"));
    f.findChild<QAction*>("MenDernier")->trigger();
    s.clique("CmdOk2_1");
    EXPECT_EQ(s.etat.ThemeCourant.Enregistre, -1); // an edited chart keeps its saved flag
    EXPECT_EQ(s.etat.ThemeCourant.Noms[0], "Roy");
}

TEST(NumSaisie, SecondPersonIsASimplifiedEntrySavedInTheSecondSlot) {
    // The second flag opens the second-person entry, which is forced to the simplified kind and
    // keeps only its own confirm buttons.
    Saisie s(-1, -1);
    s.etat.EtudeCourante = 5;
    s.etat.ThemeCourant.Noms[0] = "Premier";
    auto& f = s.ouvre();
    EXPECT_EQ(f.windowTitle().toStdString(), "2me Saisie Nom, prénom et date  (Union ou Association)");
    EXPECT_EQ(f.typeSaisie(), 2);
    EXPECT_EQ(texteDe(&f, "CmdOkEnr"), "Ok, Enregistrer");
    EXPECT_FALSE(s.visible("CadTypEtude"));
    EXPECT_TRUE(s.visible("CmdOk2_4"));
    for (const char* b : {"CmdOk2_1", "CmdOk2_2", "CmdOk2_3", "CmdOk2_5", "CmdOk2_10", "CmdOk"})
        EXPECT_FALSE(s.visible(b)) << b;
    EXPECT_TRUE(s.visible("CadDatePrev"));
    s.remplitDate();
    tape(&f, "TxtNom", "Second");
    tape(&f, "TxtPrenom_0", "Eve");
    s.clique("CmdOkEnr");
    // The second person goes to ThemeSecond and to a file in DossierTheme2, named in
    // FichierTheme2. The study and the first chart are left as they were.
    EXPECT_EQ(s.etat.EtudeCourante, 5);
    EXPECT_EQ(s.etat.ThemeSecond.Noms[0], "Second");
    EXPECT_EQ(s.etat.ThemeSecond.Genre, 2);
    EXPECT_EQ(s.etat.ThemeCourant.Noms[0], "Premier");
    EXPECT_TRUE(num::FichierExiste(s.etat.DossierTheme2 + "SecondE.num"));
    EXPECT_EQ(s.etat.FichierTheme2, "SecondE.num");
}

TEST(NumSaisie, CancelAndTitleBarClose) {
    Saisie annule(-1);
    annule.etat.ThemeCourant.Noms[0] = "Garde";
    auto& f = annule.ouvre();
    tape(&f, "TxtNom", "Autre");
    // Cancel rejects the dialog, sets Annule to -1 and discards the typed name.
    annule.clique("CmdCan");
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(annule.etat.Annule, -1);
    EXPECT_EQ(annule.etat.ThemeCourant.Noms[0], "Garde");

    Saisie ferme(-1);
    auto& g = ferme.ouvre();
    EXPECT_EQ(texteDe(&g, "CmdCan"), "&Annuler");
    QTest::keyClick(&g, Qt::Key_Escape); // Esc is the cancel button
    EXPECT_EQ(ferme.etat.Annule, -1);

    Saisie croix(-1);
    auto& h = croix.ouvre();
    // Closing with the title-bar box leaves Annule at 0, which is not the same as cancelling.
    h.close();
    EXPECT_FALSE(h.isVisible());
    EXPECT_EQ(croix.etat.Annule, 0);
}

// The window opens on the day box, whatever the kind, so typed digits land in the date at once and an
// arrow key does not change the kind; Tab then follows the date, the names, the company, the reference.
TEST(NumSaisie, OpensOnTheDayBoxAndTabsThroughTheFieldsInOrder) {
    // Both a new entry and an edit of a company chart must put the focus on the day box.
    for (const int16_t nouvelle : {-1, 0}) {
        Saisie s(nouvelle);
        s.etat.ThemeCourant.Genre = -1;
        s.etat.ThemeCourant.Noms[0] = "SOCIETE";
        auto& f = s.ouvre();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "TxtJour_0");
    }
    Saisie s(-1);
    auto& f = s.ouvre();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    std::vector<std::string> vus;
    // Records the widget holding focus before each of four Tab presses.
    for (int i = 0; i < 4; ++i) {
        vus.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(vus, (std::vector<std::string>{"TxtJour_0", "TxtMois_0", "TxtAnnee_0", "TxtNom"}));
}

TEST(NumSaisie, DateTypingAidsMoveOnAndTrim) {
    Saisie s(-1);
    auto& f = s.ouvre();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // Two digits in the day move focus to the month. " 5 " is trimmed to "5"; it is "05" that
    // moves focus on to the year.
    tape(&f, "TxtJour_0", "12");
    EXPECT_EQ(f.focusWidget()->objectName().toStdString(), "TxtMois_0");
    tape(&f, "TxtMois_0", " 5 ");
    EXPECT_EQ(texteDe(&f, "TxtMois_0"), "5");
    tape(&f, "TxtMois_0", "05");
    EXPECT_EQ(f.focusWidget()->objectName().toStdString(), "TxtAnnee_0");
    tape(&f, "TxtAnnee_0", " 1960 ");
    EXPECT_EQ(texteDe(&f, "TxtAnnee_0"), "1960");
}

TEST(NumSaisie, DeveloperSample) {
    Saisie s(-1);
    // The sample command fills every field with a fixed example; the name is 29 characters long.
    s.etat.CodeCommande = num::CodeSaisieExemple;
    auto& f = s.ouvre();
    EXPECT_EQ(texteDe(&f, "TxtJour_0"), "12");
    EXPECT_EQ(texteDe(&f, "TxtAnnee_1"), "1996");
    EXPECT_EQ(texteDe(&f, "TxtNom").size(), 29u);
    EXPECT_TRUE(s.visible("TxtPrenom_0"));
    s.clique("CmdOk2_2");
    // Confirming the sample with study 3 leaves Plage at {1960, 2058, 1994, 1999}.
    EXPECT_EQ(s.etat.ThemeCourant.Plage, (std::array<int16_t, 4>{1960, 2058, 1994, 1999}));
}

// A screen reader names every box: by its label, with the frame for the two dates.
TEST(NumSaisie, EveryBoxHasTheNameAScreenReaderSays) {
    Saisie s(-1);
    auto& f = s.ouvre();
    // Returns "?" when no accessible interface exists, so a missing interface shows up as a
    // mismatch rather than a null dereference.
    const auto nom = [&](const char* boite) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(enfant<QLineEdit>(&f, boite));
        return a ? a->text(QAccessible::Name).toStdString() : std::string("?");
    };
    const std::pair<const char*, const char*> cas[] = {
        {"TxtJour_0", "Jour de naissance"},     {"TxtMois_0", "Mois de naissance"},
        {"TxtAnnee_0", "Année de naissance"},   {"TxtJour_1", "Jour des prévisions"},
        {"TxtAnnee_1", "Année des prévisions"}, {"TxtNom", "Nom de famille (de naissance)"},
        {"TxtPrenom_0", "Prénom usuel"},        {"TxtNomSociete", "Nom ou raison sociale"},
    };
    for (const auto& [boite, attendu] : cas)
        EXPECT_EQ(nom(boite), attendu) << boite;
    // The name label is set as the buddy of the name box, which links the two.
    EXPECT_EQ(enfant<QLabel>(&f, "LibNom")->buddy(), enfant<QLineEdit>(&f, "TxtNom"));
}

TEST(NumSaisie, EveryControlHasANameAScreenReaderSays) {
    for (int16_t second : {int16_t(0), int16_t(-1)}) {
        Saisie s(-1, second);
        auto& f = s.ouvre();
        s.remplitDate(); // every row shown
        // ControlesSansNom lists the controls that have no accessible name. The list must be empty
        // for both the first and the second person.
        EXPECT_EQ(numtest::ControlesSansNom(&f), std::vector<std::string>{}) << second;
    }
}
