/*
 * Checks the main window's menu bar against a table: each menu's object name and title, then each
 * line in order with its object name, caption, shortcut, start state and separators. It also
 * checks that no two commands share a shortcut and that a study leaves printing and saving
 * enabled. Each test builds a Banc, whose fenetre is the window examined.
 */
#include "Banc.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <map>

namespace {

struct Ligne {
    const char* nom; // "-" for a separator
    const char* libelle;
    QKeySequence raccourci;
    // Whether the action is enabled when the window has just been built.
    bool actif;
};

struct MenuAttendu {
    const char* nom;
    const char* titre;
    std::vector<Ligne> lignes;
};

// Separators are matched by name alone; the other fields of Sep are never compared.
const Ligne Sep{"-", "", {}, true};

} // namespace

TEST(Menus, TheMenuBarHasEveryCaptionShortcutSeparatorAndStartState) {
    // Order matters: menus and lines are compared by position, so an added or moved action must
    // appear here at the same place.
    const std::vector<MenuAttendu> attendu = {
        {"MenFichier",
         "&Fichier",
         {{"menNouveau", "&Nouveau", QKeySequence("Ctrl+N"), true},
          {"menOuvrir", "&Ouvrir", QKeySequence("Ctrl+O"), true},
          {"MenBibliotheque", "&Bibliothèque des thèmes...", QKeySequence("Ctrl+Shift+O"), true},
          {"MenEnregistrer", "&Enregistrer", QKeySequence("Ctrl+S"), false},
          {"MenEnrSous", "En&registrer sous...", {}, false},
          Sep,
          {"menImprimer", "&Imprimer", QKeySequence("Ctrl+P"), false},
          Sep,
          {"MenQuitter", "&Quitter", QKeySequence("Ctrl+Q"), true}}},
        {"MenInterpret",
         "Cours && &Interprétation",
         {{"menCours", "Cours...", QKeySequence("F2"), true},
          {"MenInterpret1", "Interprétation...", QKeySequence("F3"), true}}},
        {"MenCalculs",
         "&Calculs",
         {{"MenNat1", "Etude de la &Naissance", QKeySequence("F5"), true},
          {"MenVie", "Ligne de vie", QKeySequence("Shift+F5"), true},
          {"MenViePeriode", "Période de la ligne de vie...", {}, true},
          Sep,
          {"MenMois", "Etude &mois et jours", QKeySequence("F9"), true},
          {"MenMoisSuiv", "Mois suivant", QKeySequence("Shift+F9"), true},
          {"MenMoisPrec", "Mois précédent", QKeySequence("Ctrl+F9"), true},
          Sep,
          {"MenPrev1", "Etude de l'&Année", QKeySequence("F8"), true},
          {"MenAnSuiv", "Année suivante", QKeySequence("Shift+F8"), true},
          {"MenAnPrec", "Année précédente", QKeySequence("Ctrl+F8"), true},
          Sep,
          {"MenLet", "Cycles de Lettres", QKeySequence("F7"), true},
          {"menAnnAnn", "Etude par Année", QKeySequence("F6"), true},
          Sep,
          {"MenCompar1", "&Union ou Association", QKeySequence("F4"), true},
          {"MenNoms", "Comparer des noms...", QKeySequence("F12"), true},
          Sep,
          {"MenSimplifie", "Calculs simplifiés", QKeySequence("Ctrl+A"), true},
          {"MenComplet", "Calculs complets", QKeySequence("Ctrl+B"), true}}},
        {"MenDiv",
         "&?",
         {{"MenBackup", "Sauvegarde fichiers", {}, true},
          {"MenRestore", "Restaurer fichiers", {}, true},
          Sep,
          {"menAPropos", "A &propos de...", {}, true}}},
    };

    Banc b;
    const QList<QAction*> menus = b.fenetre->menuBar()->actions();
    // The count is checked first so the indexed loops below stay in range.
    ASSERT_EQ(menus.size(), static_cast<qsizetype>(attendu.size()));
    for (size_t m = 0; m < attendu.size(); ++m) {
        const auto& am = attendu[m];
        QMenu* menu = menus[static_cast<qsizetype>(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(am.nom));
        // Titles keep their mnemonic markers; in the Cours menu title a doubled ampersand stands
        // for a literal one.
        EXPECT_EQ(menu->title(), QString::fromUtf8(am.titre));
        const QList<QAction*> lignes = menu->actions();
        ASSERT_EQ(lignes.size(), static_cast<qsizetype>(am.lignes.size())) << am.nom;
        for (size_t i = 0; i < am.lignes.size(); ++i) {
            const Ligne& l = am.lignes[i];
            const QAction* a = lignes[static_cast<qsizetype>(i)];
            SCOPED_TRACE(std::string(am.nom) + " / " + l.nom);
            // The names are compared as strings, since l.nom is a C string.
            if (std::string(l.nom) == "-") {
                EXPECT_TRUE(a->isSeparator());
                continue;
            }
            EXPECT_FALSE(a->isSeparator());
            EXPECT_EQ(a->objectName(), QString::fromLatin1(l.nom));
            EXPECT_EQ(a->text(), QString::fromUtf8(l.libelle));
            EXPECT_EQ(a->shortcut(), l.raccourci);
            EXPECT_EQ(a->isEnabled(), l.actif);
            EXPECT_FALSE(a->isChecked());
        }
    }
}

// One key, one command: a shortcut given twice would do neither.
TEST(Menus, NoTwoCommandsShareAShortcut) {
    Banc b;
    std::map<QString, QString> vus;
    // findChildren searches recursively, so the actions of every menu are gathered, not only the
    // bar's top entries.
    for (const QAction* a : b.fenetre->menuBar()->findChildren<QAction*>()) {
        if (a->shortcut().isEmpty()) continue;
        // Shortcuts are keyed by their text; each owner is recorded after the check, so a failure
        // names both the new and the earlier command.
        const QString touche = a->shortcut().toString();
        EXPECT_FALSE(vus.count(touche)) << touche.toStdString() << " " << a->objectName().toStdString() << " "
                                        << vus[touche].toStdString();
        vus[touche] = a->objectName();
    }
}

TEST(Menus, AStudyEnablesPrintAndSaveAndNothingDisablesThemAgain) {
    Banc b;
    // Even before anything is drawn, the click sets Sortie to 2 and enables the three commands.
    b.fenetre->menImprimer_Click(); // nothing drawn yet: still enables them
    EXPECT_EQ(b.etat.Sortie, 2);
    for (const char* nom : {"menImprimer", "MenEnrSous", "MenEnregistrer"})
        EXPECT_TRUE(b.actif(nom)) << nom;
    // Queued before the click, for the message box the month study of an empty chart shows.
    b.dialogues.repondMessage(plat::RepOk); // the month page of an empty chart
    b.fenetre->MenMoisSuiv_Click();
    // The study is redrawn, and the three commands must still be enabled afterwards.
    b.fenetre->AfficheEtude();
    for (const char* nom : {"menImprimer", "MenEnrSous", "MenEnregistrer"})
        EXPECT_TRUE(b.actif(nom)) << nom;
}
