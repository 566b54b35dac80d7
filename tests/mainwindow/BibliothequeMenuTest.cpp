/*
 * Checks the main window's chart-library command: its shortcut clashes with no other menu
 * shortcut, it opens a single library window, and choosing a chart from the list ends in the same
 * state as opening that chart through the open dialog. Each test builds a Banc, a main window over
 * a temporary folder with scripted dialogs. The second test runs both paths in separate Bancs and
 * compares a snapshot taken by apres after each. An AnnuleModales must exist before the command
 * runs, so the entry window it opens is cancelled and its name recorded rather than waiting.
 */
#include "Banc.h"
#include "calc/NomComplet.h"
#include "tests/support/DossierThemes.h"
#include "windows/BibliothequeThemes.h"
#include "windows/TriBibliotheque.h"

#include <QAction>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

namespace {

// Snapshot of what an opening leaves behind. The defaulted equality compares all five fields, so
// both paths must agree on the windows seen, the folder, the file, the chart read and whether
// saving was enabled.
struct Ouverture {
    std::vector<std::string> fenetres;
    std::string dossier, fichier;
    num::FicheTheme theme;
    bool enregistrer = false;
    bool operator==(const Ouverture&) const = default;
};

// Copies the names gathered so far, so it is only meaningful once the command has returned.
Ouverture apres(Banc& b, const AnnuleModales& annule) {
    return {annule.noms, b.etat.DossierTheme, b.etat.FichierTheme, b.etat.ThemeCourant,
            b.actif("MenEnregistrer")};
}

} // namespace

TEST(Bibliotheque, ItsShortcutIsNoOtherCommandsAndOpensTheWindowOnce) {
    Banc b;
    std::set<QString> vus;
    for (QAction* a : b.fenetre->menuBar()->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty()) continue;
        // insert's second member is false when the text is already in the set, so two menu actions
        // sharing a shortcut fail here, reported with that shortcut.
        EXPECT_TRUE(vus.insert(a->shortcut().toString()).second) << a->shortcut().toString().toStdString();
    }
    b.etat.DossierTheme = numtest::dossierThemes();
    b.fenetre->resize(800, 600);
    b.fenetre->show();
    b.fenetre->activateWindow();
    // Key clicks only reach the window's shortcuts once it is the active window, so Ctrl+Shift+O
    // could otherwise be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.fenetre.get()));
    QTest::keyClick(b.fenetre.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    num::BibliothequeThemes* bib = b.fenetre->bibliotheque();
    ASSERT_NE(bib, nullptr);
    EXPECT_TRUE(bib->isVisible());
    // A second click while the library is open must reuse the same window: same pointer and still
    // a single child of that type.
    b.fenetre->MenBibliotheque_Click();
    EXPECT_EQ(b.fenetre->bibliotheque(), bib);
    EXPECT_EQ(b.fenetre->findChildren<num::BibliothequeThemes*>().size(), 1);
    bib->close();
}

// A chart chosen in the list goes the way of one chosen in the open dialog: the same entry window, the
// same remembered file, the same chart read.
TEST(Bibliotheque, OpeningFromTheListIsOpeningWithOuvrir) {
    const std::string dossier = numtest::dossierThemes();
    Ouverture parOuvrir, parListe;
    {
        Banc b;
        b.etat.DossierTheme = dossier;
        b.dialogues.repondOuvrir(dossier + "DurandM.num");
        AnnuleModales annule;
        b.fenetre->menOuvrir_Click();
        parOuvrir = apres(b, annule);
    }
    {
        Banc b;
        b.etat.DossierTheme = dossier;
        b.etat.DossierThemes = dossier; // the library lists the charts folder
        b.fenetre->MenBibliotheque_Click();
        num::BibliothequeThemes* bib = b.fenetre->bibliotheque();
        // The library reads its folder while events run; polling for up to 5000 ms until reading
        // ends ensures the sorted model has its rows before the search.
        ASSERT_TRUE(QTest::qWaitFor([bib] { return !bib->lectureEnCours(); }, 5000));
        QModelIndex durand;
        // Searches the sorted model the grid shows, so the index found is the one the grid would
        // report; the last matching row wins.
        for (int l = 0; l < bib->tri().rowCount(); ++l)
            if (bib->tri().fiche(bib->tri().index(l, 0)).fichier == "DurandM.num")
                durand = bib->tri().index(l, 0);
        ASSERT_TRUE(durand.isValid());
        // Created only now, so it records only what the list activation opens.
        AnnuleModales annule;
        // Emitting activated directly stands in for the user activating the row, without needing
        // focus or a click position.
        emit bib->grille()->activated(durand);
        parListe = apres(b, annule);
        bib->close();
    }
    EXPECT_EQ(parOuvrir.fenetres, std::vector<std::string>{"NumSaisie"});
    EXPECT_EQ(parOuvrir.fichier, "DurandM.num");
    EXPECT_EQ(num::NomRogne(parOuvrir.theme.Noms[1]), "Marc");
    // The detailed checks above cover only the dialog path; this equality carries them over to the
    // list path.
    EXPECT_TRUE(parListe == parOuvrir);
}
