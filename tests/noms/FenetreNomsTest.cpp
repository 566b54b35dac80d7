/*
 * Drives the name-comparison window as a user would, through the Atelier fixture. The fixture
 * builds an application state around a saved chart, opens the window with a test dialog double,
 * and types into, clicks and reads widgets found by object name. Answers to dialogs are set on the
 * double before the action that asks, and its questions list records each dialog shown, so an
 * empty list means nothing was asked. Variants are saved beside the chart as DumasE.noms in a
 * fresh temporary folder. Printing is checked on a SurfaceEnregistree that records each text
 * drawn. The last tests go through the main window's Banc, for the F12 menu item and for a chart
 * created from a variant.
 */
#include "calc/Cp1252.h"
#include "files/EtatAppli.h"
#include "texts/Praticien.h"
#include "pages/SurfaceEnregistree.h"
#include "tests/dialogs/Outils.h"
#include "tests/files/DoubleDialogues.h"
#include "tests/mainwindow/Banc.h"
#include "tests/support/TempHome.h"
#include "windows/FrmNoms.h"
#include "windows/NumSaisie.h"
#include "windows/PlancheNoms.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

using numtest::DoubleDialogues;
using numtest::enfant;

namespace {

// Reads the whole file as raw bytes so saved text is compared byte for byte; a missing file gives
// an empty string.
std::string lit(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// The workbench opened on a saved chart "Dumas Éloi", born 17/08/1975.
struct Atelier {
    num::EtatAppli etat;
    DoubleDialogues d;
    std::vector<num::FicheTheme> crees;
    std::unique_ptr<num::FrmNoms> f;
    std::string dossier = numtest::makeTempDir("themes");

    // Without a chart, ThemeCourant keeps its default values, which the window shows as one empty
    // variant and a date still to fill in.
    explicit Atelier(bool theme = true) {
        etat.DossierAppli = NUM_PROGRAM_DIR;
        etat.DossierTheme = dossier;
        if (!theme) return;
        num::FicheTheme& t = etat.ThemeCourant;
        t.Noms[0] = "Dumas";
        t.Noms[1] = num::utf8VersCp1252("Éloi");
        t.JourNaiss = 17;
        t.MoisNaiss = 8;
        t.AnneeNaiss = 1975;
        // FichierTheme names the chart file, and the window then saves its variants beside it as
        // DumasE.noms in DossierTheme.
        t.Enregistre = -1;
        etat.FichierTheme = "DumasE.num";
    }
    num::FrmNoms& ouvre() {
        // Each call builds a new window and destroys the one before; the callback stores in crees
        // every chart the window creates from a variant.
        f = std::make_unique<num::FrmNoms>(etat, d, [this](const num::FicheTheme& t) { crees.push_back(t); });
        f->show();
        return *f;
    }
    QTableWidget* table() const { return enfant<QTableWidget>(f.get(), "TabNoms"); }
    std::string cellule(int ligne, int colonne) const {
        const QTableWidgetItem* i = table()->item(ligne, colonne);
        return i ? i->text().toStdString() : "";
    }
    // The heading on one line, as it reads before the column's width breaks it.
    std::string entete(int colonne) const {
        // The "-\n" replacement must run first: with "Bérard-\nLemoine" the other order would give
        // "Bérard- Lemoine".
        return table()
            ->horizontalHeaderItem(colonne)
            ->text()
            .replace(QStringLiteral("-\n"), QStringLiteral("-"))
            .replace(QLatin1Char('\n'), QLatin1Char(' '))
            .toStdString();
    }
    void tape(const char* nom, const QString& texte) {
        auto* e = enfant<QLineEdit>(f.get(), nom);
        e->clear();
        // Inserting one character at a time makes each keystroke reach the window, not just a
        // single change of the whole text.
        for (QChar c : texte)
            e->insert(QString(c));
    }
    void clique(const char* nom) { enfant<QPushButton>(f.get(), nom)->click(); }
    std::string fichier() const { return dossier + "DumasE.noms"; }
};

} // namespace

TEST(FenetreNoms, OpensOnTheCurrentChartAndFollowsEveryKeystroke) {
    Atelier a;
    auto& f = a.ouvre();
    EXPECT_EQ(f.windowTitle().toStdString(), "Comparer des noms");
    EXPECT_EQ(enfant<QLineEdit>(&f, "TxtAnnee")->text().toStdString(), "1975");
    // Worked: 1+7+0+8+1+9+7+5 = 38, then 3+8 = 11, then 1+1 = 2, and the label shows each step.
    EXPECT_EQ(enfant<QLabel>(&f, "LibCheminVie")->text().toStdString(),
              "Chemin de Vie : 17081975 = 38 = 11 = 2");
    ASSERT_EQ(a.table()->columnCount(), 1);
    // The current chart opens as the single variant, and the star marks a best variant.
    EXPECT_EQ(a.entete(0), "★ 1. Dumas Éloi");
    EXPECT_EQ(enfant<QLineEdit>(&f, "TxtNom")->text().toStdString(), "Dumas");
    // Row 12 holds the short line taken from the text base.
    EXPECT_EQ(a.cellule(12, 0), "Expression 9\u00A0: l'humaniste.");

    a.tape("TxtNom", "Bérard-Lemoine");
    a.tape("TxtPrenom_0", "Hélène");
    // The cells follow each keystroke. Worked: row 0 reads raw 98, then 9+8 = 17, then 1+7 = 8.
    EXPECT_EQ(a.cellule(0, 0), "+ 98 = 17 = 8");
    EXPECT_EQ(a.cellule(2, 0), "○ 52 = 7");
    EXPECT_EQ(a.table()->item(0, 0)->foreground().color(), QColor(0, 0x7A, 0));
    EXPECT_EQ(a.cellule(5, 0), "(HB) 10 = 1");
    EXPECT_EQ(a.cellule(8, 0), "7");
    EXPECT_EQ(a.cellule(9, 0), "aucune");
    EXPECT_EQ(a.cellule(11, 0), "2 accords, 1 neutre");
    // "Paul Martin": vowels 14, a karmic debt.
    a.tape("TxtNom", "Martin");
    a.tape("TxtPrenom_0", "Paul");
    EXPECT_EQ(a.cellule(9, 0), "14 (Intime)");
    a.tape("TxtNom", "Bérard-Lemoine");
    a.tape("TxtPrenom_0", "Hélène");

    // Add, type, move, remove: in place, the editor following the column.
    a.clique("CmdAjouter");
    ASSERT_EQ(a.table()->columnCount(), 2);
    // A new column is empty until typed into, and its cells show a dash.
    EXPECT_EQ(a.entete(1), "2. (vide)");
    EXPECT_EQ(a.cellule(0, 1), "—");
    // Choosing company hides the given-name fields and computes the current column again as a
    // company.
    enfant<QRadioButton>(&f, "ChxSociete")->click();
    EXPECT_TRUE(enfant<QLineEdit>(&f, "TxtPrenom_0")->isHidden());
    a.tape("TxtNom", "ACME");
    EXPECT_EQ(a.cellule(0, 1), "− 13 = 4");
    EXPECT_EQ(a.cellule(3, 1), "—"); // no Actif for a company
    // CmdGauche moves the current column one place to the left, and the selection follows it.
    a.clique("CmdGauche");
    EXPECT_EQ(a.entete(0), "1. ACME");
    EXPECT_EQ(f.courante(), 0);
    // Selecting a cell of column 1 loads that variant into the editor.
    a.table()->setCurrentCell(0, 1);
    EXPECT_EQ(enfant<QLineEdit>(&f, "TxtNom")->text().toStdString(), "Bérard-Lemoine");
    // CmdRetirer removes the current column, here Bérard-Lemoine.
    a.clique("CmdRetirer");
    ASSERT_EQ(a.table()->columnCount(), 1);
    EXPECT_EQ(a.entete(0), "★ 1. ACME"); // one agreement: the best now
    // Seven more columns make eight, and adding is then disabled.
    for (int i = 0; i < 7; ++i)
        a.clique("CmdAjouter");
    EXPECT_EQ(a.table()->columnCount(), 8);
    EXPECT_FALSE(enfant<QPushButton>(&f, "CmdAjouter")->isEnabled());
    // None of these edits opened a dialog.
    EXPECT_TRUE(a.d.questions.empty());
}

TEST(FenetreNoms, SavedBesideTheChartAndReadBack) {
    Atelier a;
    auto& f = a.ouvre();
    a.clique("CmdAjouter");
    a.tape("TxtNom", "Dumas");
    a.tape("TxtPrenom_0", "Éloïse");
    // Typing marks the variants as modified; saving clears that, and closing after a save asks
    // nothing.
    EXPECT_TRUE(f.modifie());
    a.clique("CmdEnregistrer");
    EXPECT_TRUE(a.d.questions.empty());
    // There is one UTF-8 line per variant: the kind, then the surname and each given name,
    // separated by tabs.
    EXPECT_EQ(lit(a.fichier()), "personne\tDumas\tÉloi\npersonne\tDumas\tÉloïse\n");
    EXPECT_FALSE(f.modifie());
    f.close();
    EXPECT_TRUE(a.d.questions.empty());

    Atelier b;
    b.ouvre();
    // b has its own temporary folder, so no variants file is found there and only the chart is
    // shown.
    ASSERT_EQ(b.table()->columnCount(), 1); // another folder: nothing to read
    b.etat.DossierTheme = a.dossier;
    b.ouvre();
    ASSERT_EQ(b.table()->columnCount(), 2);
    // The part before "2." is cut off, because a best-variant mark may precede it.
    EXPECT_EQ(b.entete(1).substr(b.entete(1).find("2.")), "2. Dumas Éloïse");
}

TEST(FenetreNoms, APartlyReadFileIsKeptUntilTheUserSaves) {
    Atelier a;
    // The second line holds a byte that is not UTF-8, so reading stops there and only the first
    // variant is kept.
    std::ofstream(a.fichier(), std::ios::binary)
        << "personne\tDumas\tÉloi\npersonne\tB\xE9rard\nsociété\tACME\n";
    const std::string avant = lit(a.fichier());
    // The warning appears during ouvre, so its answer is set first.
    a.d.repond(plat::RepOk);
    auto& f = a.ouvre();
    EXPECT_EQ(a.d.messages(),
              (std::vector<std::string>{
                  "Le fichier « DumasE.noms » n'a été lu que jusqu'à sa ligne 2 (texte qui n'est pas "
                  "en UTF-8). Il ne sera remplacé que si vous enregistrez les variantes."}));
    EXPECT_EQ(a.table()->columnCount(), 1);
    f.close();
    // The warning is the only dialog: closing an unedited window asks nothing, even after a partly
    // read file.
    EXPECT_EQ(a.d.questions.size(), 1u);

    // Edited, then closed without saving: the question, and the file as it was.
    a.d.repond(plat::RepOk);
    a.ouvre();
    a.tape("TxtPrenom_1", "Paul");
    // Annuler cancels the close and keeps the window open; Non closes without saving and leaves
    // the partly read file as it was.
    a.d.repond(plat::RepAnnuler);
    a.f->close();
    EXPECT_TRUE(a.f->isVisible());
    a.d.repond(plat::RepNon);
    a.f->close();
    EXPECT_FALSE(a.f->isVisible());
    EXPECT_EQ(a.d.messages().back(), "Enregistrer les variantes avant de fermer ?");
    EXPECT_EQ(lit(a.fichier()), avant);

    // Saving over it asks first.
    a.d.repond(plat::RepOk);
    a.ouvre();
    // Saving over the partly read file asks first: Non leaves it untouched, and Oui replaces it
    // with the one variant shown.
    a.d.repond(plat::RepNon);
    a.clique("CmdEnregistrer");
    EXPECT_EQ(lit(a.fichier()), avant);
    a.d.repond(plat::RepOui);
    a.clique("CmdEnregistrer");
    EXPECT_EQ(lit(a.fichier()), "personne\tDumas\tÉloi\n");
}

TEST(FenetreNoms, ChecksSendTheFocusBackToTheField) {
    Atelier a(false);
    auto& f = a.ouvre();
    // Without a chart, the date is incomplete and the single variant is empty.
    EXPECT_EQ(enfant<QLabel>(&f, "LibCheminVie")->text().toStdString(), "Chemin de Vie : date à compléter");
    EXPECT_EQ(a.entete(0), "1. (vide)");
    struct Cas {
        const char *jour, *mois, *annee, *nom, *prenom4;
        std::string message, titre, focus;
    };
    const std::string long51(51, 'e');
    const Cas cas[] = {
        {"", "8", "1975", "Dumas", "", "Jour incorrect (de 1 à 31)", "Entrer le date de naissance",
         "TxtJour"},
        {"17", "13", "1975", "Dumas", "", "Mois incorrect (de 1 à 12)", "Entrer le date de naissance",
         "TxtMois"},
        {"17", "8", "2801", "Dumas", "", "Année incorrecte", "Entrer le date de naissance", "TxtAnnee"},
        {"17", "8", "1975", "D", "", "Au moins 2 caractères pour le Nom", "", "TxtNom"},
        {"17", "8", "1975", "Dumas", long51.c_str(), "Pas plus de 50 caractères pour les prénoms", "",
         "TxtPrenom_3"},
    };
    // Each case retypes every field so only its own fault remains. The save is refused, the
    // message carries the date title only for date faults, and the focus moves to the faulty
    // field.
    for (const Cas& c : cas) {
        a.tape("TxtJour", QString::fromUtf8(c.jour));
        a.tape("TxtMois", QString::fromUtf8(c.mois));
        a.tape("TxtAnnee", QString::fromUtf8(c.annee));
        a.tape("TxtNom", QString::fromUtf8(c.nom));
        a.tape("TxtPrenom_3", QString::fromUtf8(c.prenom4));
        a.d.repond(plat::RepOk);
        a.clique("CmdEnregistrer");
        ASSERT_FALSE(a.d.questions.empty());
        EXPECT_EQ(a.d.questions.back().texte, c.message);
        EXPECT_EQ(a.d.questions.back().titre, c.titre);
        ASSERT_NE(f.focusWidget(), nullptr);
        EXPECT_EQ(f.focusWidget()->objectName().toStdString(), c.focus);
    }
    // All good, and no chart file yet: the user names the file.
    a.tape("TxtPrenom_3", "");
    // choisit sets the path the save dialog will return, and the .noms extension is added to it.
    a.d.choisit(a.dossier + "Essai");
    a.clique("CmdEnregistrer");
    // With no chart file to sit beside, saving asks for a name, proposing Noms.noms with the
    // variants filter; the window then keeps the chosen path.
    EXPECT_EQ(a.d.questions.back().genre, "enregistrer");
    EXPECT_EQ(a.d.questions.back().demande.filtre, "Variantes de noms (*.noms)|*.noms");
    EXPECT_EQ(a.d.questions.back().demande.fichier, "Noms.noms");
    EXPECT_EQ(lit(a.dossier + "Essai.noms"), "personne\tDumas\n");
    EXPECT_EQ(f.fichier(), a.dossier + "Essai.noms");
}

TEST(FenetreNoms, AVariantBecomesAChart) {
    Atelier a;
    a.ouvre();
    a.clique("CmdAjouter");
    a.tape("TxtNom", "Dumas");
    a.tape("TxtPrenom_0", "Éloïse");
    // CmdTheme passes the current variant, with the window's birth date, to the callback as a
    // person chart.
    a.clique("CmdTheme");
    ASSERT_EQ(a.crees.size(), 1u);
    EXPECT_EQ(a.crees[0].Noms[1], num::utf8VersCp1252("Éloïse"));
    EXPECT_EQ(a.crees[0].AnneeNaiss, 1975);
    EXPECT_EQ(a.crees[0].Genre, num::GenrePersonne);
}

TEST(FenetreNoms, PrintedOnOnePageLandscapeBeyondFourColumns) {
    Atelier a;
    auto& f = a.ouvre();
    // One column prints in portrait; eight print in landscape.
    EXPECT_FALSE(f.paysage());
    for (int i = 0; i < 7; ++i) {
        a.clique("CmdAjouter");
        a.tape("TxtNom", QStringLiteral("Variante-Numéro-%1").arg(i));
        a.tape("TxtPrenom_0", QStringLiteral("Jean-Baptiste"));
    }
    EXPECT_TRUE(f.paysage());

    // Every text inside the page's margins, the verdicts in their colours.
    num::SurfaceEnregistree s(16838, 11906, 1, true);
    f.dessine(s);
    ASSERT_FALSE(s.textes().empty());
    for (const auto& t : s.textes()) {
        EXPECT_GE(t.x, 700) << t.texte;
        EXPECT_LE(t.x + s.TextWidth(t.texte), 16838 - 700 + 1) << t.texte;
        // The bottom of each text is estimated from its size by the factor 20 × 1.15, and must
        // stay above the bottom margin.
        EXPECT_LE(t.y + t.taille * 20 * 1.15, 11906 - 700) << t.texte;
    }
    ASSERT_NE(s.cherche("Comparaison de noms - Éloi Dumas"), nullptr);
    // TexteCaseNoms for row 0 of the first column gives the printed cell, which must be drawn in
    // its verdict's colour, neutral here.
    const auto* e = s.cherche(num::TexteCaseNoms(f.atelier().colonnes()[0], 0));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->couleur, num::CouleurAccord(num::Accord::Neutre));

    a.d.choisit(a.dossier + "comparaison");
    // The PDF path comes from the double, and the file must have a single page of 842 by 595
    // points.
    a.clique("CmdPdf");
    const std::string pdf = lit(a.dossier + "comparaison.pdf");
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/MediaBox [0 0 842.000000 595.000000]"), std::string::npos);
    int pages = 0;
    // Each page object contains "/Type /Page", and so does the page tree's "/Type /Pages";
    // comparing 12 characters tells them apart, so only pages are counted.
    for (auto p = pdf.find("/Type /Page"); p != std::string::npos; p = pdf.find("/Type /Page", p + 1))
        pages += pdf.compare(p, 12, "/Type /Pages") != 0;
    EXPECT_EQ(pages, 1);
}

TEST(FenetreNoms, ReadableAt800Pixels) {
    Atelier a;
    auto& f = a.ouvre();
    // At 800 by 600 the window must need no more width, and each listed control must lie inside it
    // at no less than its minimum size hint.
    f.resize(800, 600);
    QApplication::processEvents();
    EXPECT_LE(f.minimumSizeHint().width(), 800);
    EXPECT_EQ(f.width(), 800);
    for (const char* nom :
         {"CmdAjouter", "CmdRetirer", "CmdGauche", "CmdDroite", "CmdTheme", "CmdEnregistrer", "CmdImprimer",
          "CmdPdf", "CmdFermer", "TxtPrenom_5", "TxtAnnee"}) {
        const QWidget* w = enfant<QWidget>(&f, nom);
        const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(QRect(0, 0, 800, 600).contains(r)) << nom;
        EXPECT_GE(w->width(), w->minimumSizeHint().width()) << nom;
    }
}

TEST(FenetreNoms, F12OpensItFromTheCalculsMenu) {
    // Banc builds the main window around its own state; the chart gets a name and a date so the
    // workbench opens on it.
    Banc b;
    b.etat.ThemeCourant.Noms[0] = "Dumas";
    b.etat.ThemeCourant.JourNaiss = 17;
    b.etat.ThemeCourant.MoisNaiss = 8;
    b.etat.ThemeCourant.AnneeNaiss = 1975;
    b.fenetre->show();
    QAction* a = b.fenetre->action(QStringLiteral("MenNoms"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(a->text().toStdString(), "Comparer des noms...");
    // F12 is not taken by any other item.
    for (QAction* autre : b.fenetre->menuBar()->findChildren<QAction*>()) {
        if (autre == a) continue;
        EXPECT_NE(autre->shortcut(), QKeySequence(Qt::Key_F12)) << autre->objectName().toStdString();
    }
    a->trigger();
    ASSERT_NE(b.fenetre->noms(), nullptr);
    EXPECT_TRUE(b.fenetre->noms()->isVisible());
    EXPECT_EQ(b.fenetre->noms()->atelier().variantes()[0].nom, "Dumas");

    // A variant made a chart: cancelled, the chart in place stays; confirmed, it is the new chart.
    const num::FicheTheme avant = b.etat.ThemeCourant;
    {
        // AnnuleModales cancels each modal dialog and records its name: the variant opens
        // NumSaisie, and cancelling it leaves the current chart as it was.
        AnnuleModales annule;
        b.fenetre->noms()->atelier().remplace(0, [] {
            num::VarianteNom v;
            v.nom = "Dumas";
            v.prenoms[0] = "Éloïse";
            return v;
        }());
        b.fenetre->noms()->CmdTheme_Click();
        EXPECT_EQ(annule.noms, (std::vector<std::string>{"NumSaisie"}));
    }
    EXPECT_EQ(b.etat.ThemeCourant, avant);
    // CmdTheme_Click waits in the modal NumSaisie dialog, so this timer fires inside that dialog's
    // loop; it checks the given name that was carried over and confirms with CmdOk2_5.
    QTimer::singleShot(20, [] {
        auto* s = qobject_cast<num::NumSaisie*>(QApplication::activeModalWidget());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->findChild<QLineEdit*>(QStringLiteral("TxtPrenom_0"))->text().toStdString(), "Éloïse");
        s->findChild<QPushButton*>(QStringLiteral("CmdOk2_5"))->click();
    });
    b.fenetre->noms()->CmdTheme_Click();
    // Once confirmed, the variant becomes the current chart, with Enregistre 0 and EtudeCourante
    // 1.
    EXPECT_EQ(b.etat.ThemeCourant.Noms[1], num::utf8VersCp1252("Éloïse"));
    EXPECT_EQ(b.etat.ThemeCourant.Enregistre, 0);
    EXPECT_EQ(b.etat.EtudeCourante, 1);

    // Quitting with variants not saved asks about them first; cancelling keeps everything open.
    b.fenetre->noms()->atelier().ajoute();
    b.fenetre->noms()->selectionne(1);
    b.fenetre->noms()->findChild<QLineEdit*>(QStringLiteral("TxtNom"))->setText(QStringLiteral("Dumont"));
    b.dialogues.repondMessage(plat::RepAnnuler);
    b.fenetre->MenQuitter_Click();
    EXPECT_TRUE(b.fenetre->isVisible());
    EXPECT_TRUE(b.fenetre->noms()->isVisible());
    EXPECT_EQ(b.dialogues.messages().back(), "Enregistrer les variantes avant de fermer ?");
}

TEST(FenetreNoms, DateFieldsHaveNamesOfTheirOwnForScreenReaders) {
    Atelier a;
    auto& f = a.ouvre();
    std::vector<std::string> noms;
    // Each date field must expose its own accessible name rather than a shared label.
    for (const char* champ : {"TxtJour", "TxtMois", "TxtAnnee"})
        noms.push_back(QAccessible::queryAccessibleInterface(enfant<QLineEdit>(&f, champ))
                           ->text(QAccessible::Name)
                           .toStdString());
    EXPECT_EQ(noms, (std::vector<std::string>{"Jour de naissance", "Mois de naissance", "Année de naissance"}));
}

// What the window writes says where it went, and carries the chart's name and the practitioner's.
TEST(FenetreNoms, SavedAndExportedFilesAreNamedAndTitled) {
    num::Praticien praticien;
    praticien.nom = "Claude Martin";
    praticien.telephone = "01 23 45 67 89";
    // The practitioner's details are written to their usual file so the printed page can carry
    // them; the file is removed at the end.
    ASSERT_TRUE(praticien.Ecrit(num::Praticien::Chemin()));
    Atelier a;
    a.etat.ThemeCourant.Noms[0] = num::utf8VersCp1252("Bérard-Lemoine");
    a.etat.ThemeCourant.Noms[1] = num::utf8VersCp1252("Hélène");
    auto& f = a.ouvre();
    // The title puts the given name before the surname.
    EXPECT_EQ(f.titre(), "Comparaison de noms - Hélène Bérard-Lemoine");
    a.clique("CmdEnregistrer");
    // Saving reports where the file went, here DumasE.noms beside the chart.
    EXPECT_EQ(f.etat().toStdString(), "Variantes enregistrées dans " + a.fichier());

    num::SurfaceEnregistree s(11906, 16838, 1, true);
    f.dessine(s);
    EXPECT_NE(s.cherche("Comparaison de noms - Hélène Bérard-Lemoine"), nullptr);
    EXPECT_NE(s.cherche("Claude Martin  —  01 23 45 67 89"), nullptr);

    // The PDF is proposed beside the variants' file and after its name, and says its title.
    a.d.choisit(a.dossier + "DumasE-noms.pdf");
    a.clique("CmdPdf");
    // The proposed name and folder are read from the request the double recorded, and the status
    // line then names the chosen path.
    EXPECT_EQ(a.d.questions.back().demande.fichier, "DumasE-noms.pdf");
    EXPECT_EQ(a.d.questions.back().demande.dossier, a.dossier);
    EXPECT_EQ(f.etat().toStdString(), "Comparaison exportée dans " + a.dossier + "DumasE-noms.pdf");
    const std::string pdf = lit(a.dossier + "DumasE-noms.pdf");
    // The PDF must contain a /Title entry.
    EXPECT_NE(pdf.find("/Title"), std::string::npos);
    std::filesystem::remove(num::Praticien::Chemin());
}

TEST(FenetreNoms, ACompanyHasNoHereditaireRow) {
    Atelier a(false);
    auto& f = a.ouvre();
    enfant<QRadioButton>(&f, "ChxSociete")->click();
    a.tape("TxtNom", "ACME");
    // Row 4 is the Héréditaire row: with only a company it is hidden on screen and left out of
    // print.
    EXPECT_TRUE(a.table()->isRowHidden(4));
    num::SurfaceEnregistree s(11906, 16838, 1, true);
    f.dessine(s);
    EXPECT_EQ(s.cherche("Héréditaire"), nullptr);
    // Beside a person, the company's cell says it has none.
    a.clique("CmdAjouter");
    a.tape("TxtNom", "Dumas");
    // Once a person is added, the row is shown again, with a dash for the company.
    EXPECT_FALSE(a.table()->isRowHidden(4));
    EXPECT_EQ(a.cellule(4, 0), "—");
    EXPECT_NE(a.cellule(4, 1), "—");
}

// Eight variants side by side at 1280 pixels and at 800, every heading within its column.
TEST(FenetreNoms, EightColumnsShowWhole) {
    Atelier a;
    auto& f = a.ouvre();
    // One column has the whole width: its heading is not broken.
    a.tape("TxtNom", QStringLiteral("Bérard-Lemoine"));
    f.resize(1280, 640);
    // The wait lets the header apply the new width; with a single column, the heading breaks only
    // between its parts.
    QTest::qWait(50);
    EXPECT_EQ(a.table()->horizontalHeaderItem(0)->text().toStdString(), "★ 1.\nBérard-Lemoine\nÉloi");
    for (int i = 0; i < 7; ++i) {
        a.clique("CmdAjouter");
        a.tape("TxtNom", QStringLiteral("Bérard-Lemoine"));
        a.tape("TxtPrenom_0", QStringLiteral("Jean-Édouard"));
    }
    for (const int largeur : {1280, 800}) {
        f.resize(largeur, 640);
        QTest::qWait(50); // the header stretches its sections a moment later
        QTableWidget* t = a.table();
        const int vue = t->viewport()->width();
        const QFontMetrics fm(t->horizontalHeader()->font());
        // At both window widths, each column must end inside the viewport and each line of its
        // heading must fit the column's width.
        for (int c = 0; c < 8; ++c) {
            EXPECT_LE(t->columnViewportPosition(c) + t->columnWidth(c), vue) << largeur << " " << c;
            for (const QString& ligne : t->horizontalHeaderItem(c)->text().split(QLatin1Char('\n')))
                EXPECT_LE(fm.horizontalAdvance(ligne), t->columnWidth(c)) << largeur << " " << ligne.toStdString();
        }
        // The last heading, once rejoined, still shows the whole name at both widths.
        EXPECT_EQ(a.entete(7), "8. Bérard-Lemoine Jean-Édouard");
    }
}
