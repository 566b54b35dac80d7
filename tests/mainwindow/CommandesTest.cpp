/*
 * Drives the main window's commands by calling their handlers through member pointers, by
 * triggering menu actions or by key clicks. Each case then checks the shared EtatAppli, the
 * enabled and checked state of actions, and the boxes recorded by DialoguesScriptes. Every case
 * builds its own Banc, so no chart or menu state carries over. Replies to message boxes are queued
 * with repondMessage before the command that shows them. An AnnuleModales is created before any
 * command that opens a modal window. The file also covers refusal of a second running copy, a
 * chart handed over from another copy, and the delayed redraw after resizing.
 */
#include "Banc.h"
#include "platform/VerrouInstance.h"
#include "tests/support/DossierThemes.h"
#include "windows/Demarrage.h"
#include "windows/ReglesMenu.h"

#include <QAction>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

using num::Numero1;

TEST(Commandes, MonthAndYearStepsWrapAcrossTheYearAndDrawOnScreen) {
    // commande is a pointer to a handler taking no arguments; the other four are the reference
    // month and year before and the values expected after.
    struct Cas {
        void (Numero1::*commande)();
        int16_t mois, annee, moisApres, anneeApres;
    };
    // Traced examples: next month from 12/2024 wraps to 1/2025, previous from 1/2024 to 12/2023.
    // From an undated 0/0 next lands on 1/0 and previous on 12/-1. Next year from 32767 stays at
    // 32767 rather than overflowing int16.
    const std::vector<Cas> cas = {
        {&Numero1::MenMoisSuiv_Click, 12, 2024, 1, 2025},
        {&Numero1::MenMoisSuiv_Click, 5, 2024, 6, 2024},
        {&Numero1::MenMoisPrec_Click, 1, 2024, 12, 2023},
        {&Numero1::MenMoisPrec_Click, 5, 2024, 4, 2024},
        {&Numero1::MenAnSuiv_Click, 12, 2024, 12, 2025},
        {&Numero1::MenAnPrec_Click, 1, 2024, 1, 2023},
        // A chart without any date: the steps still land on a real month, and the pages draw.
        {&Numero1::MenMoisSuiv_Click, 0, 0, 1, 0},
        {&Numero1::MenMoisPrec_Click, 0, 0, 12, -1},
        {&Numero1::MenAnSuiv_Click, 3, 32767, 3, 32767},
    };
    for (const Cas& c : cas) {
        Banc b;
        b.etat.ThemeCourant.Noms[0] = "Dupont";
        b.etat.ThemeCourant.MoisRef = c.mois;
        b.etat.ThemeCourant.AnneeRef = c.annee;
        (b.fenetre.get()->*c.commande)();
        EXPECT_EQ(b.etat.ThemeCourant.MoisRef, c.moisApres) << c.mois << "/" << c.annee;
        EXPECT_EQ(b.etat.ThemeCourant.AnneeRef, c.anneeApres) << c.mois << "/" << c.annee;
        // Sortie 1 is read as "a study is drawn on screen", the same meaning the resize test below
        // relies on.
        EXPECT_EQ(b.etat.Sortie, 1);
        // The chart has a name, so no step asks for one.
        EXPECT_TRUE(b.dialogues.questions().empty());
    }
    // They do not ask for a chart themselves: without one, the page says why it draws nothing.
    Banc b;
    // Queued before the call because the page shows its box during the command itself.
    b.dialogues.repondMessage(plat::RepOk);
    b.fenetre->MenAnSuiv_Click();
    EXPECT_EQ(b.dialogues.messages(),
              std::vector<std::string>{"Introduire un Nouveau nom ou Ouvrir un thème numérologique"});
}

TEST(Commandes, TheShortcutsReachTheirCommands) {
    Banc b;
    b.fenetre->resize(800, 600);
    b.fenetre->show();
    b.fenetre->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.fenetre.get()));
    b.etat.ThemeCourant.MoisRef = 12;
    b.etat.ThemeCourant.AnneeRef = 2024;
    // Without a chart the month and year pages only say so.
    b.dialogues.repondMessage(plat::RepOk);
    b.dialogues.repondMessage(plat::RepOk);
    // Shift+F9 is next month, so 12/2024 becomes 1/2025.
    QTest::keyClick(b.fenetre.get(), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(b.etat.ThemeCourant.MoisRef, 1);
    EXPECT_EQ(b.etat.ThemeCourant.AnneeRef, 2025);
    QTest::keyClick(b.fenetre.get(), Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(b.etat.ThemeCourant.AnneeRef, 2024);
    // Ctrl+A reaches the simplified calculation.
    QTest::keyClick(b.fenetre.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(b.etat.ThemeCourant.Genre, num::GenreSimplifie);
    b.dialogues.repondMessage(plat::RepOk);
    QTest::keyClick(b.fenetre.get(), Qt::Key_F7);
    // Three boxes in all prove that F9, F8 and F7 each reached a page; Ctrl+A shows none.
    EXPECT_EQ(b.dialogues.messages().size(), 3u);
}

TEST(Commandes, SimplifiedAndCompleteSwapTheMarksButLeaveACompanyAsItIs) {
    Banc b;
    // Marks the menu for an ordinary person: complete on, simplified off.
    b.fenetre->CocheTypeCalcul(num::GenrePersonne);
    EXPECT_TRUE(b.coche("MenComplet"));
    EXPECT_FALSE(b.coche("MenSimplifie"));

    b.fenetre->action("MenSimplifie")->trigger();
    EXPECT_EQ(b.etat.ThemeCourant.Genre, num::GenreSimplifie);
    EXPECT_TRUE(b.coche("MenSimplifie"));
    EXPECT_FALSE(b.coche("MenComplet"));
    b.fenetre->action("MenSimplifie")->trigger(); // a second click does not take the mark off
    EXPECT_TRUE(b.coche("MenSimplifie"));

    b.fenetre->action("MenComplet")->trigger();
    EXPECT_EQ(b.etat.ThemeCourant.Genre, num::GenrePersonne);
    EXPECT_TRUE(b.coche("MenComplet"));
    EXPECT_FALSE(b.coche("MenSimplifie"));

    // For a company neither mark applies. Triggering either action leaves the genre as company and
    // both marks off.
    b.etat.ThemeCourant.Genre = num::GenreSociete;
    b.fenetre->CocheTypeCalcul(num::GenreSociete);
    EXPECT_FALSE(b.coche("MenComplet"));
    for (const char* nom : {"MenSimplifie", "MenComplet"}) {
        b.fenetre->action(nom)->trigger();
        EXPECT_EQ(b.etat.ThemeCourant.Genre, num::GenreSociete) << nom;
        EXPECT_FALSE(b.coche("MenSimplifie")) << nom;
        EXPECT_FALSE(b.coche("MenComplet")) << nom;
    }
}

TEST(Commandes, StudiesOfTheNameAskForAChartFirst) {
    // nomme is whether the chart should count as having a name.
    struct Cas {
        int16_t genre;
        const char* nom;
        const char* prenom;
        bool nomme;
    };
    // Blank-only names count as empty. For a company only the surname field counts, so a first
    // name alone is not enough, while for a person either field is.
    const std::vector<Cas> cas = {
        {num::GenrePersonne, "", "", false},    {num::GenrePersonne, "   ", "  ", false},
        {num::GenrePersonne, "", "Jean", true}, {num::GenrePersonne, "DUPONT", "", true},
        {num::GenreSociete, "", "Jean", false}, {num::GenreSociete, "ACME", "", true},
    };
    for (const Cas& c : cas) {
        for (auto commande :
             {&Numero1::MenLet_Click, &Numero1::menAnnAnn_Click, &Numero1::MenCompar1_Click}) {
            Banc b;
            b.etat.ThemeCourant.Genre = c.genre;
            b.etat.ThemeCourant.Noms[0] = c.nom;
            b.etat.ThemeCourant.Noms[1] = c.prenom;
            // A box is queued only when the command is expected to refuse.
            if (!c.nomme) b.dialogues.repondMessage(plat::RepOk);
            // The comparison opens the open dialog for a second chart; cancelling it makes the
            // command stop there.
            if (c.nomme && commande == &Numero1::MenCompar1_Click)
                b.dialogues.annuleOuvrir(); // no second chart
            AnnuleModales annule;
            (b.fenetre.get()->*commande)();
            if (c.nomme) {
                EXPECT_TRUE(b.dialogues.messages().empty()) << c.nom << c.prenom;
                EXPECT_NE(b.etat.EtudeCourante, 0);
                // Exactly one modal window was opened and cancelled.
                EXPECT_EQ(annule.noms.size(), 1u); // the year range or the second person's entry
            } else {
                ASSERT_EQ(b.dialogues.questions().size(), 1u);
                const auto& q = b.dialogues.questions()[0];
                EXPECT_EQ(q.texte, "Introduire un Nouveau nom ou Ouvrir un thème numérologique");
                EXPECT_EQ(q.titre, "Numérologie LAR");
                EXPECT_EQ(q.style, plat::BtnOk);
                EXPECT_EQ(b.etat.EtudeCourante, 0); // nothing else happened
            }
        }
    }
    // A name starting with NUL is empty.
    num::FicheTheme t;
    // The explicit length keeps the leading NUL and the six letters after it; aUnNom still treats
    // the name as empty.
    t.Noms[0] = std::string("\0DUPONT", 7);
    EXPECT_FALSE(num::ReglesMenu::aUnNom(t));
}

TEST(Commandes, OpeningAChartFileEnablesSavingOnlyWhenTheFileIsThere) {
    Banc b;
    int16_t ok = 5;
    // ok is in and out. It stays 5 when no file is named, becomes 0 when the file cannot be read,
    // and becomes -1 once the chart is read and shown in the entry window.
    b.fenetre->OuvreTheme(ok); // no file named: nothing at all
    EXPECT_EQ(ok, 5);

    b.etat.DossierTheme = b.dossier;
    b.etat.FichierTheme = "Absent.num";
    b.dialogues.repondMessage(plat::RepOk);
    b.fenetre->OuvreTheme(ok);
    EXPECT_EQ(ok, 0);
    // The text must match exactly, including the no-break space before the colon.
    EXPECT_EQ(b.dialogues.messages(),
              std::vector<std::string>{"Le thème " + b.dossier +
                                       "Absent.num ne peut pas être lu\u00a0: fichier introuvable."});
    EXPECT_FALSE(b.actif("MenEnregistrer"));

    // Writes a real chart file into the Banc's temporary folder so the third opening succeeds.
    numtest::ecritTheme(b.dossier + "Dupont.num",
                        numtest::theme(num::GenrePersonne, "Dupont", "Jean", 12, 5, 1960));
    b.etat.FichierTheme = "Dupont.num";
    AnnuleModales annule;
    b.fenetre->OuvreTheme(ok);
    EXPECT_EQ(annule.noms, std::vector<std::string>{"NumSaisie"});
    EXPECT_EQ(ok, -1);
    EXPECT_TRUE(b.actif("MenEnregistrer"));
    EXPECT_TRUE(b.actif("MenEnrSous"));
}

TEST(Commandes, EveryStudyDrawnOfAChartCanBeSavedAndPrinted) {
    // As after a restart: the last chart is back, no study went through the entry window.
    for (auto commande : {&Numero1::MenNat1_Click, &Numero1::MenMois_Click, &Numero1::MenMoisSuiv_Click,
                          &Numero1::MenPrev1_Click, &Numero1::MenAnPrec_Click}) {
        Banc b;
        // Fills the chart directly with a name and a birth date, without the entry window.
        b.etat.ThemeCourant.Noms = {"Dupont", "Jean", "", "", "", "", ""};
        b.etat.ThemeCourant.JourNaiss = b.etat.ThemeCourant.MoisNaiss = 1;
        b.etat.ThemeCourant.AnneeNaiss = 1970;
        (b.fenetre.get()->*commande)();
        for (const char* nom : {"MenEnregistrer", "MenEnrSous", "menImprimer"})
            EXPECT_TRUE(b.actif(nom)) << nom;
    }
    // Without a chart the page only says so: nothing to save or print.
    Banc b;
    b.dialogues.repondMessage(plat::RepOk);
    b.fenetre->MenNat1_Click();
    for (const char* nom : {"MenEnregistrer", "MenEnrSous", "menImprimer"})
        EXPECT_FALSE(b.actif(nom)) << nom;
}

TEST(Commandes, QuittingClosesTheWindow) {
    Banc b;
    b.fenetre->show();
    b.fenetre->MenQuitter_Click();
    EXPECT_FALSE(b.fenetre->isVisible());

    Banc c;
    c.fenetre->show();
    EXPECT_TRUE(c.fenetre->close());
    // Runs the pending events so the closing of the other windows completes before the Banc is
    // destroyed.
    QCoreApplication::processEvents(); // the other windows close once the main one is gone
}

TEST(Demarrage, ASecondCopyIsRefusedWithTheMessageAndTheFirstKeepsRunning) {
    // Both locks use the same file in a fresh folder, so the second one competes with the first.
    const std::string lock = numtest::makeTempDir("lock") + "Num2.lock";
    plat::VerrouInstance premier(plat::VerrouInstance::Chemin{lock});
    plat::DialoguesScriptes d;
    // The copy holding the lock is not refused and shows no box.
    ASSERT_FALSE(num::Demarrage::refuseSecondeCopie(premier, d));
    EXPECT_TRUE(d.questions().empty());

    plat::VerrouInstance second(plat::VerrouInstance::Chemin{lock});
    d.repondMessage(plat::RepOk);
    // The second lock on the same file cannot be held, so this copy is refused with one box.
    EXPECT_TRUE(num::Demarrage::refuseSecondeCopie(second, d));
    ASSERT_EQ(d.questions().size(), 1u);
    EXPECT_EQ(d.questions()[0].texte, "L'Application est déjà en cours de fonctionnement.");
    EXPECT_EQ(d.questions()[0].style, plat::BtnOk);
    EXPECT_EQ(d.questions()[0].titre, "Numérologie LAR");
    EXPECT_TRUE(premier.tenu());
    EXPECT_FALSE(second.tenu());

    // A second copy that hands its chart over ends without a box; one that could not still shows it.
    EXPECT_TRUE(num::Demarrage::refuseSecondeCopie(second, d, [] { return true; }));
    EXPECT_EQ(d.questions().size(), 1u);
    d.repondMessage(plat::RepOk);
    EXPECT_TRUE(num::Demarrage::refuseSecondeCopie(second, d, [] { return false; }));
    EXPECT_EQ(d.questions().size(), 2u);
}

TEST(Commandes, AChartHandedOverOpensAsOuvrirOpensItOnceTheDialogUnderWayIsClosed) {
    Banc b;
    numtest::ecritTheme(b.dossier + "Dupont.num",
                        numtest::theme(num::GenrePersonne, "Dupont", "Jean", 12, 5, 1960));
    b.fenetre->show();
    QDialog autre(b.fenetre.get());
    autre.setObjectName(QStringLiteral("Autre"));
    // Runs inside exec's event loop, so the hand-over arrives while another dialog is open.
    QTimer::singleShot(0, [&] { b.fenetre->ouvreThemeTransmis(b.dossier + "Dupont.num"); });
    // Closes the other dialog after 300 ms, which ends exec.
    QTimer::singleShot(300, &autre, &QDialog::reject);
    autre.exec();
    // Nothing opened over the other dialog; the entry window comes once it is closed.
    EXPECT_EQ(b.etat.FichierTheme, "");
    // Created only after exec returns, so it sees the entry window that opens afterwards.
    AnnuleModales annule;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !annule.noms.empty(); }));
    EXPECT_EQ(annule.noms, std::vector<std::string>{"NumSaisie"});
    EXPECT_EQ(b.etat.DossierTheme, b.dossier);
    EXPECT_EQ(b.etat.FichierTheme, "Dupont.num");
    EXPECT_TRUE(b.actif("MenEnregistrer"));
}

TEST(Commandes, ANewSizeRedrawsTheStudyOnScreenOnlyOnceItsOver) {
    Banc b;
    b.fenetre->resize(800, 600);
    b.fenetre->show();
    b.etat.Sortie = 1;        // a study is on screen...
    // With Sortie set and EtudeCourante at 0, a redraw only enables printing, so the action's
    // state shows whether a redraw happened.
    b.etat.EtudeCourante = 0; // ...of nothing: its redraw only enables printing, which shows it happened
    ASSERT_FALSE(b.actif("menImprimer"));
    b.fenetre->resize(900, 700);
    b.fenetre->resize(700, 500);
    // Two resizes have run, but no redraw yet: it waits for the event loop.
    EXPECT_FALSE(b.actif("menImprimer"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.actif("menImprimer"));

    Banc c; // printed last: the screen is not redrawn
    c.fenetre->show();
    // After printing, the screen is not redrawn on resize; printing is turned off by hand so a
    // redraw would show by turning it back on.
    c.fenetre->menImprimer_Click();
    c.fenetre->action("menImprimer")->setEnabled(false);
    c.fenetre->resize(640, 480);
    QCoreApplication::processEvents();
    EXPECT_FALSE(c.actif("menImprimer"));
}
