/*
 * Tests the scripted dialogs, which answer from a queue and record every question, and the real Qt
 * dialogs, driven by a zero-delay timer that finds the active modal widget, reads it, then clicks
 * or rejects it. The real-dialog tests install the French translator first and remove it at the
 * end. The file also checks how file filters become Qt filters, and how demandeImpression sets up
 * a printer from the dialog's answer or stops on a cancel.
 */
#include "platform/DialoguesQt.h"
#include "platform/DialoguesScriptes.h"
#include "platform/Impression.h"
#include "platform/TraductionQt.h"
#include "tests/support/TempHome.h"

#include <QAbstractButton>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <filesystem>
#include <gtest/gtest.h>

using namespace plat;

// The answers are queued before any question is asked and are used in the same order.
TEST(DialoguesScriptes, AnswersInOrderAndRecordsEachQuestion) {
    DialoguesScriptes d;
    d.repondMessage(RepNon);
    d.repondSaisie("1990");
    // A cancel for the open dialog: ouvrirFichier returns false and leaves chemin as it was.
    d.annuleOuvrir();
    d.repondEnregistrer("/tmp/Dupont.num");
    d.repondImprimante(true);

    EXPECT_EQ(d.message("Remplacer ?", BtnOuiNonAnnuler | IconeQuestion, "Titre"), RepNon);
    std::string texte;
    EXPECT_TRUE(d.saisie("Année ?", "", "2000", texte));
    EXPECT_EQ(texte, "1990");
    std::string chemin = "inchangé";
    DemandeFichier demande;
    demande.titre = "Ouvrir";
    EXPECT_FALSE(d.ouvrirFichier(demande, chemin));
    EXPECT_EQ(chemin, "inchangé");
    EXPECT_TRUE(d.enregistrerFichier(demande, chemin));
    EXPECT_EQ(chemin, "/tmp/Dupont.num");
    bool selection = false;
    EXPECT_TRUE(d.imprimante({}, selection));
    EXPECT_TRUE(selection);

    // Every question is recorded, cancelled ones included, while messages() keeps only the message
    // texts.
    ASSERT_EQ(d.questions().size(), 5u);
    EXPECT_EQ(d.questions()[0].style, BtnOuiNonAnnuler | IconeQuestion);
    EXPECT_EQ(d.questions()[0].titre, "Titre");
    EXPECT_EQ(d.questions()[1].defaut, "2000");
    EXPECT_EQ(d.messages(), std::vector<std::string>{"Remplacer ?"});
    EXPECT_EQ(d.reponsesRestantes(), 0u);
}

// An unanswered question throws QuestionInattendue but is still recorded.
TEST(DialoguesScriptes, AQuestionWithoutItsAnswerFailsAtOnce) {
    DialoguesScriptes d;
    EXPECT_THROW(d.message("Imprévu", BtnOk, ""), QuestionInattendue);
    d.repondMessage(RepOk);
    std::string s;
    // An answer of the wrong kind also throws and stays in the queue.
    EXPECT_THROW(d.saisie("Nom ?", "", "", s), QuestionInattendue); // the next answer is for a message
    EXPECT_EQ(d.reponsesRestantes(), 1u);
    EXPECT_EQ(d.questions().size(), 2u);
}

TEST(DialoguesQt, FileFiltersTurnIntoQtFilters) {
    // Each label|patterns pair becomes one filter. A label without parentheses gets its patterns,
    // separated by semicolons, appended in parentheses with spaces between them. A label that
    // already has parentheses keeps them as they are, an empty string yields no filter, and text
    // with no bar stays as it is.
    const std::vector<std::pair<std::string, QStringList>> cas = {
        {"Thèmes (*.num)|*.num", {"Thèmes (*.num)"}},
        {"Thèmes|*.num;*.NUM|Tous (*.*)|*.*", {"Thèmes (*.num *.NUM)", "Tous (*.*)"}},
        {"", {}},
        {"*.rtf", {"*.rtf"}},
    };
    for (const auto& [filtre, attendu] : cas)
        EXPECT_EQ(DialoguesQt::filtresQt(filtre), attendu) << filtre;
}

// The real box, answered by a click on its "Annuler" button: French buttons, the chosen default button,
// the application title when none is given, and the answer mapped back.
TEST(DialoguesQt, MessageBoxSpeaksFrenchAndReturnsTheClickedButton) {
    QTranslator traducteur;
    ASSERT_TRUE(TraductionQt::installeFrancais(*QCoreApplication::instance(), traducteur));
    DialoguesQt d("Numérologie LAR");
    QStringList textes;
    QString titre;
    QString defaut;
    // message() blocks in the box's own loop, so this zero-delay timer fires while the box is
    // open. An ASSERT inside it only leaves the lambda.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        titre = box->windowTitle();
        for (auto* b : box->buttons())
            textes << b->text();
        defaut = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::Cancel)->click();
    });
    // DefautBouton2 makes the second button, Non, the default; the empty title falls back to the
    // name given to the constructor.
    EXPECT_EQ(d.message("Enregistrer ?", BtnOuiNonAnnuler | IconeQuestion | DefautBouton2, ""), RepAnnuler);
    EXPECT_EQ(titre, QStringLiteral("Numérologie LAR"));
    EXPECT_TRUE(textes.contains(QStringLiteral("&Oui"))) << textes.join(',').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("&Non"))) << textes.join(',').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Annuler"))) << textes.join(',').toStdString();
    EXPECT_EQ(defaut, QStringLiteral("&Non"));
    QCoreApplication::removeTranslator(&traducteur);
}

// Every print goes through the print dialog over the printer to use: its cancel prints nothing, a PDF
// file chosen there is where the document goes, and a file without a name is no choice.
TEST(Impression, ThePrintDialogSetsUpThePrinterOrCancelsThePrint) {
    DialoguesScriptes d;
    QPrinter imprimante(QPrinter::HighResolution);
    // The first answer is a cancel, so no print is asked for.
    d.annuleImprimante();
    EXPECT_FALSE(demandeImpression(d, imprimante));

    DemandeImprimante demande;
    // The flags are passed through to the recorded question unchanged, as the check below shows.
    demande.drapeaux = 265;
    demande.selectionPossible = true;
    d.repondImprimante(true, "/tmp/lecon.pdf");
    bool selection = false;
    // Accepting with a file name switches the printer to PDF output written to that file; the
    // question records the printer's address.
    ASSERT_TRUE(demandeImpression(d, imprimante, demande, &selection));
    EXPECT_TRUE(selection);
    EXPECT_EQ(imprimante.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(imprimante.outputFileName(), QStringLiteral("/tmp/lecon.pdf"));
    ASSERT_EQ(d.questions().size(), 2u);
    EXPECT_EQ(d.questions()[1].demandeImprimante.drapeaux, 265);
    EXPECT_EQ(d.questions()[1].demandeImprimante.imprimante, &imprimante);

    // With PDF output but an empty file name, an accept still yields false.
    imprimante.setOutputFileName(QString());
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    d.repondImprimante();
    EXPECT_FALSE(demandeImpression(d, imprimante));
}

// The real print dialog: in French, over the printer handed to it; closing it is a cancel.
TEST(DialoguesQt, ThePrintDialogSpeaksFrenchAndSetsUpTheGivenPrinter) {
    QTranslator traducteur;
    ASSERT_TRUE(TraductionQt::installeFrancais(*QCoreApplication::instance(), traducteur));
    DialoguesQt d("Numérologie LAR");
    QPrinter imprimante(QPrinter::HighResolution);
    QString titre;
    QPrinter* sur = nullptr;
    // Rejecting the dialog is a cancel, so imprimante() returns false, and dlg->printer() shows
    // which printer the dialog was given.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        titre = dlg->windowTitle();
        sur = dlg->printer();
        dlg->reject();
    });
    DemandeImprimante demande;
    demande.imprimante = &imprimante;
    bool selection = false;
    EXPECT_FALSE(d.imprimante(demande, selection));
    EXPECT_EQ(titre, QStringLiteral("Imprimer"));
    EXPECT_EQ(sur, &imprimante);
    QCoreApplication::removeTranslator(&traducteur);
}

// The folder chooser lists its folders in French, whatever the system's language: their kind, and their
// dates as a French reader writes them.
TEST(DialoguesQt, TheFolderChooserSpeaksFrenchDatesIncluded) {
    QTranslator traducteur;
    ASSERT_TRUE(TraductionQt::installeFrancais(*QCoreApplication::instance(), traducteur));
    const std::string racine = numtest::makeTempDir("choix");
    const std::string sous = racine + "Clients";
    std::filesystem::create_directory(sous);
    const QDateTime quand(QDate(2026, 12, 13), QTime(20, 15));
    // The file clock's epoch need not match QDateTime's, so the wanted time is reached by shifting
    // the file clock's now by the seconds between QDateTime's now and that time.
    std::filesystem::last_write_time(
        sous, std::filesystem::file_time_type::clock::now() +
                  std::chrono::seconds(QDateTime::currentDateTime().secsTo(quand)));
    DialoguesQt d("Numérologie LAR");
    QString genre, date;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QAbstractProxyModel* vue = dlg->proxyModel();
        ASSERT_NE(vue, nullptr);
        auto* fichiers = qobject_cast<QFileSystemModel*>(vue->sourceModel());
        ASSERT_NE(fichiers, nullptr);
        const QString chemin = QString::fromStdString(sous);
        // The file-system model loads in the background, so the test waits until the folder's row
        // exists and its kind column is filled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fichiers->index(chemin).isValid() && !fichiers->index(chemin, 2).data().toString().isEmpty(); }));
        // Columns 2 and 3 of the source model hold the kind and the date, read through the
        // dialog's proxy.
        genre = vue->mapFromSource(fichiers->index(chemin, 2)).data().toString();
        date = vue->mapFromSource(fichiers->index(chemin, 3)).data().toString();
        dlg->reject();
    });
    std::string choisi;
    // The chooser was rejected, so choisirDossier returns false; the date must read as
    // day/month/year hours:minutes.
    EXPECT_FALSE(d.choisirDossier("Dossier de la sauvegarde", racine, choisi));
    EXPECT_EQ(genre, QStringLiteral("Dossier"));
    EXPECT_EQ(date, QStringLiteral("13/12/2026 20:15"));
    QCoreApplication::removeTranslator(&traducteur);
}
