/*
 * Tests the Interpretation window, which builds an RTF document from a text base for the checked
 * study options, shows it, prints it and exports it to a word processor. The Fenetre fixture
 * writes the small text base Base into a temporary application folder and sets up a current chart
 * for JEAN MARTIN with study date 31/12/2024. It answers dialogs through DialoguesScriptes, and
 * ouvre replaces the entry window with a callback that records how it was called. Tests click
 * options and Ok, then check Temp.RTF in DossierDonnees, the text pane, the buttons, the messages
 * and the files. The full-disk tests need a tmpfs mount and skip without root; the print test
 * relies on the pdftotext and pdfinfo tools.
 */
#include "windows/Interpretation.h"
#include "Outils.h"
#include "calc/NomComplet.h"
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "tests/support/Accessibilite.h"
#include "tests/support/DisquePlein.h"
#include "tests/support/TempHome.h"
#include "windows/RichTextBox.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using numtest::enfant;

namespace {

// Reads every byte in binary mode, so the RTF's \r\n line ends and cp1252 bytes come back
// unchanged for comparison.
std::string lis(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A minimal text base: the underscore markers open its sections, and the |T1 field in the _NATAL
// section is filled with the person's name, which shows up as "JEAN * MARTIN" in the generated
// document.
const char* const Base =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\plain _DEBUT\r\n"
    "_INTRO\r\nIntroduction\\par\r\n"
    "_NATAL\r\nTh\xE8me de |T1\\par\r\n"
    "_AUT INTRO\r\nLes autres nombres\\par\r\n"
    "_END\r\nFin\\par\r\n"
    "_FIN\r\n}\r\n";

// etat and d are declared before f because the window is built from references to both.
struct Fenetre {
    num::EtatAppli etat;
    plat::DialoguesScriptes d;
    std::unique_ptr<num::Interpretation> f;
    std::vector<std::string> saisies; // what the entry window was asked for

    Fenetre() {
        etat.DossierAppli = numtest::makeTempDir("appli");
        // Written files go to their own folder, with a blank in its name.
        etat.DossierDonnees = numtest::makeTempDir("mes donn\xC3\xA9"
                                                   "es ");
        // DossierTheme2 shares the same folder, so the first and second person's charts are looked
        // for in one place.
        etat.DossierTheme = numtest::makeTempDir("themes");
        etat.DossierTheme2 = etat.DossierTheme;
        // Both text bases get the same content, so a test passes whichever one the generation
        // reads.
        std::ofstream(etat.DossierAppli + "Numero.Rtf", std::ios::binary) << Base;
        std::ofstream(etat.DossierAppli + "Textes.Rtf", std::ios::binary) << Base;
        etat.ThemeCourant.Noms[0] = "MARTIN";
        etat.ThemeCourant.Noms[1] = "JEAN";
        etat.ThemeCourant.JourNaiss = 5;
        etat.ThemeCourant.MoisNaiss = 5;
        etat.ThemeCourant.AnneeNaiss = 1985;
        // The study date 31/12/2024 is what the option labels show and what the date menu steps
        // from.
        etat.ThemeCourant.JourRef = 31;
        etat.ThemeCourant.MoisRef = 12;
        etat.ThemeCourant.AnneeRef = 2024;
    }
    // Reassigning f destroys any earlier window first. The callback stores
    // "EtudeCourante/SaisieSimplifiee/NouvelleSaisie", as in "1/-1/-1", and sets Annule to -1 as a
    // cancelled entry window would.
    num::Interpretation& ouvre() {
        f = std::make_unique<num::Interpretation>(etat, d);
        f->setMontreSaisie([this] {
            saisies.push_back(std::to_string(etat.EtudeCourante) + "/" +
                              std::to_string(etat.SaisieSimplifiee) + "/" +
                              std::to_string(etat.NouvelleSaisie));
            etat.Annule = -1;
        });
        return *f;
    }
    // Option 0 is the personality numbers, 2 to 4 are the year, month and day studies, and 5 is
    // the agreement between two people.
    QCheckBox* option(int i) const { return f->AubChk(i); }
    // The word processor: a shell script that does `corps`.
    void traitementDeTexte(const std::string& corps) {
        const std::string script = etat.DossierAppli + "traitement";
        std::ofstream(script) << "#!/bin/sh\n" << corps << "\n";
        // The script must be executable by its owner, or the program could not start it as the
        // word processor.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        etat.ProgWordPad = script;
    }
    QPushButton* bouton(const char* nom) const { return enfant<QPushButton>(f.get(), nom); }
};

TEST(Interpretation, LoadsWithItsControlsAndTellsWhenACompanyCannotBeRead) {
    Fenetre w;
    w.etat.EtudeCourte = 1;
    auto& f = w.ouvre();
    EXPECT_EQ(f.windowTitle().toStdString(), "Interprétation Luc-Armand Rolavin");
    EXPECT_EQ(w.option(0)->text().toStdString(), "Nombres de la &personnalité");
    EXPECT_EQ(w.option(5)->text().toStdString(), "&Entente entre deux personnes");
    EXPECT_EQ(w.option(2)->text().toStdString(), "Etude de l'a&nnée 2024");
    EXPECT_EQ(w.option(3)->text().toStdString(), "Etude du &mois : Décembre");
    EXPECT_EQ(w.option(4)->text().toStdString(), "Etude du &jour 31");
    // Each option has its key, none taken twice in the window.
    QStringList touches;
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>())
        if (!b->isHidden() && !b->shortcut().isEmpty()) touches << b->shortcut().toString();
    for (QAction* m : f.findChildren<QMenuBar*>().front()->actions())
        touches << QKeySequence::mnemonic(m->text()).toString();
    // removeDuplicates returns how many entries it dropped, so 0 means every key is unique; the
    // joined list is printed on failure.
    EXPECT_EQ(touches.removeDuplicates(), 0) << touches.join(' ').toStdString();
    EXPECT_EQ(enfant<QLabel>(&f, "Label1_0")->text().toStdString(), "Thème Natal ");
    EXPECT_TRUE(enfant<QCheckBox>(&f, "ChkResume")->isChecked());
    EXPECT_FALSE(w.bouton("CmdPrint")->isEnabled());
    // No word processor known: the desktop may still have an application for the export.
    EXPECT_FALSE(w.bouton("CmdWordPad")->isHidden());
    EXPECT_TRUE(w.bouton("CmdAid")->isHidden());
    EXPECT_TRUE(enfant<QLabel>(&f, "CliqSurOk")->isHidden());
    EXPECT_EQ(w.bouton("CmdOk")->property("HelpContextID").toInt(), 2001);
    EXPECT_TRUE(f.TxtLib()->toPlainText().isEmpty());

    Fenetre s;
    // Both charts are companies, for which no interpretation is written.
    s.etat.ThemeSecond.Genre = num::GenreSociete;
    s.etat.ThemeCourant.Genre = num::GenreSociete;
    auto& g = s.ouvre();
    // As typed: the plain text would show the non-breaking spaces as blanks.
    const QString texte = g.TxtLib()->document()->toRawText();
    EXPECT_TRUE(texte.startsWith("L'Interprétation n'existe que pour la saisie simplifiée."));
    EXPECT_TRUE(texte.endsWith(
        "Dans le menu «\u00a0Fichier\u00a0» Modifiez «\u00a0Nouveau 1er\u00a0» ou «\u00a0Ouvrir "
        "1er\u00a0». Modifiez «\u00a0Nouveau 2me\u00a0» ou «\u00a0Ouvrir 2me\u00a0»."))
        << texte.toStdString();
    // The cursor is moved past the first character so that charFormat reports that character's
    // colour, which must be red.
    QTextCursor c(g.TxtLib()->document());
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    // The view is left with its cursor at the very end of the text.
    EXPECT_EQ(g.TxtLib()->textCursor().position(), g.TxtLib()->TextLength());
    // A company as current chart: Ok does nothing.
    s.option(0)->click();
    s.bouton("CmdOk")->click();
    EXPECT_FALSE(std::filesystem::exists(s.etat.DossierDonnees + "Temp.RTF"));
}

TEST(Interpretation, OpeningACompanyKeepsItAndSaysItCannotBeInterpreted) {
    Fenetre w;
    num::FicheTheme societe;
    societe.Genre = num::GenreSociete;
    societe.Noms[0] = "ACME";
    societe.JourNaiss = 2;
    societe.MoisNaiss = 3;
    societe.AnneeNaiss = 2001;
    societe.JourRef = societe.MoisRef = 1;
    societe.AnneeRef = 2026;
    const std::string chemin = w.etat.DossierTheme + "Acme.num";
    {
        // The company is encoded and written as a chart file, so that opening it goes through the
        // same decoding as a saved chart.
        const std::string octets = num::EncodeTheme(societe);
        std::ofstream(chemin, std::ios::binary).write(octets.data(), std::streamsize(octets.size()));
    }
    auto& f = w.ouvre();
    EXPECT_TRUE(f.TxtLib()->toPlainText().isEmpty());
    for (const char* menu : {"MenOuvrir", "MenOuvrir2"}) {
        // Each open command takes the next queued file answer, so one is queued per trigger.
        w.d.repondOuvrir(chemin);
        f.findChild<QAction*>(menu)->trigger();
    }
    EXPECT_TRUE(w.saisies.empty()); // no entry window, which would turn it into a nameless entry
    EXPECT_EQ(w.etat.ThemeCourant.Genre, num::GenreSociete);
    EXPECT_EQ(w.etat.ThemeSecond.Genre, num::GenreSociete);
    EXPECT_EQ(num::NomRogne(w.etat.ThemeCourant.Noms[0]), "ACME");
    const QString texte = f.TxtLib()->document()->toRawText();
    EXPECT_TRUE(texte.startsWith("L'Interprétation n'existe que pour la saisie simplifiée."))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains("«\u00a0Ouvrir 1er\u00a0»")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("«\u00a0Ouvrir 2me\u00a0»")) << texte.toStdString();
    std::ifstream lu(chemin, std::ios::binary);
    // The file's bytes are unchanged, so opening a company never rewrites it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lu), {}), num::EncodeTheme(societe));
}

TEST(Interpretation, OptionsOfOneGroupOnly) {
    Fenetre w;
    w.ouvre();
    // Options 0 and 1 belong to one group and can be checked together; the CliqSurOk hint appears
    // once an option is checked.
    w.option(0)->click();
    w.option(1)->click();
    EXPECT_FALSE(enfant<QLabel>(w.f.get(), "CliqSurOk")->isHidden());
    EXPECT_TRUE(w.option(0)->isChecked() && w.option(1)->isChecked());
    // Checking an option of another group clears the first group.
    w.option(3)->click();
    w.option(4)->click();
    EXPECT_FALSE(w.option(0)->isChecked() || w.option(1)->isChecked());
    EXPECT_TRUE(w.option(3)->isChecked() && w.option(4)->isChecked());
    // Option 5 stands alone and clears options 0 to 4.
    w.option(5)->click();
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(w.option(i)->isChecked()) << i;
}

TEST(Interpretation, OkWritesTheDocumentAndShowsIt) {
    Fenetre w;
    auto& f = w.ouvre();
    w.option(0)->click();
    // With the short choice checked, Ok records EtudeCourte as 1.
    enfant<QCheckBox>(&f, "ChkResume")->setChecked(true);
    w.bouton("CmdOk")->click();
    EXPECT_EQ(w.etat.EtudeCourte, 1);
    // Read from the program folder, written to the folder the program writes to.
    const std::string doc = lis(w.etat.DossierDonnees + "Temp.RTF");
    // The written document keeps the cp1252 byte of the text base, with |T1 replaced by the name.
    EXPECT_NE(doc.find("Th\xE8me de JEAN * MARTIN"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(w.etat.DossierAppli + "Temp.RTF"));
    const QString texte = f.TxtLib()->toPlainText();
    EXPECT_TRUE(texte.contains("Thème de JEAN * MARTIN")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Les autres nombres"));
    // The tag is the chosen group's label in upper case.
    EXPECT_EQ(f.tag().toStdString(), "THÈME NATAL ");
    EXPECT_TRUE(w.bouton("CmdPrint")->isEnabled());
    EXPECT_TRUE(enfant<QLabel>(&f, "CliqSurOk")->isHidden());
    EXPECT_EQ(w.etat.Sortie, 1);
    // The settings were saved before the generation.
    EXPECT_TRUE(std::filesystem::exists(w.etat.DossierDonnees + "Perso1.Dat") ||
                std::filesystem::exists(w.etat.DossierAppli + "Perso1.Dat"));
}

TEST(Interpretation, PrintsTheDocumentWithTheGroupAsHeading) {
    Fenetre w;
    w.ouvre();
    w.option(0)->click();
    w.bouton("CmdOk")->click();
    // The print dialog comes first: cancelling it prints nothing.
    w.d.annuleImprimante();
    w.bouton("CmdPrint")->click();
    ASSERT_EQ(w.d.questions().back().genre, plat::DialoguesScriptes::Genre::Imprimante);
    // Here the user chooses a PDF file in it.
    const std::string pdf = w.etat.DossierAppli + "texte.pdf";
    // The printer dialog's answer is the PDF file; Sortie 2 then records that a printout was made.
    w.d.repondImprimante(false, pdf);
    w.etat.Annule = -1; // left by an earlier dialog: it does not stop the printout
    w.bouton("CmdPrint")->click();
    EXPECT_EQ(w.etat.Sortie, 2);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string txt = w.etat.DossierAppli + "texte.txt";
    // The shell command quotes the paths with single quotes because DossierAppli comes from a
    // temporary folder name.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()), 0);
    const std::string texte = lis(txt);
    EXPECT_NE(texte.find("TH\xC3\x88ME NATAL"), std::string::npos) << texte;
    // The printed page carries a page number as well as the heading and the body.
    EXPECT_NE(texte.find("Page 1"), std::string::npos);
    EXPECT_NE(texte.find("Les autres nombres"), std::string::npos);
    // The job carries the group and the person's name.
    ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + txt + "'").c_str()), 0);
    // The title that pdfinfo reports joins the group with the person's first name and surname.
    EXPECT_NE(lis(txt).find(" Interprétation Thème Natal - JEAN MARTIN\n"), std::string::npos) << lis(txt);
}

TEST(Interpretation, OkAsksForAChartWhenThereIsNone) {
    Fenetre w;
    // An empty chart makes Ok ask for one: the file choice is cancelled, so the entry window
    // follows.
    w.etat.ThemeCourant = {};
    w.etat.EtudeCourante = 10;
    w.ouvre();
    w.option(1)->click();
    w.d.annuleOuvrir();
    w.bouton("CmdOk")->click();
    // The entry window in simplified mode for the first person, blank since no file was read; its cancel
    // stops everything.
    EXPECT_EQ(w.saisies, std::vector<std::string>{"1/-1/-1"});
    // EtudeCourante and SaisieSimplifiee are restored once the entry is cancelled, and nothing is
    // written.
    EXPECT_EQ(w.etat.EtudeCourante, 10);
    EXPECT_EQ(w.etat.SaisieSimplifiee, 0);
    EXPECT_FALSE(std::filesystem::exists(w.etat.DossierDonnees + "Temp.RTF"));
    EXPECT_FALSE(w.bouton("CmdPrint")->isEnabled());
}

TEST(Interpretation, DateMenuStepsTheStudyDate) {
    Fenetre w;
    auto& f = w.ouvre();
    QAction* suivant = f.findChild<QAction*>("Mendat_1");
    ASSERT_NE(suivant, nullptr);
    EXPECT_EQ(suivant->text().toStdString(), "Jour suivant");
    EXPECT_EQ(suivant->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F11));
    // Stepping one day from 31/12/2024 crosses into 1/1/2025, and the three option labels follow.
    suivant->trigger();
    EXPECT_EQ(w.etat.ThemeCourant.JourRef, 1);
    EXPECT_EQ(w.etat.ThemeCourant.MoisRef, 1);
    EXPECT_EQ(w.etat.ThemeCourant.AnneeRef, 2025);
    EXPECT_EQ(w.option(2)->text().toStdString(), "Etude de l'a&nnée 2025");
    EXPECT_EQ(w.option(3)->text().toStdString(), "Etude du &mois : Janvier");
    EXPECT_EQ(w.option(4)->text().toStdString(), "Etude du &jour 1");
    // Mendat_8 goes back one year, from 2025 to 2024.
    f.findChild<QAction*>("Mendat_8")->trigger();
    EXPECT_EQ(w.etat.ThemeCourant.AnneeRef, 2024);
    // From the 31st, the previous month is the month before, on its last day.
    w.etat.ThemeCourant.JourRef = 31;
    w.etat.ThemeCourant.MoisRef = 12;
    // Mendat_5 goes back one month; November has 30 days, so the 31st becomes the 30th.
    f.findChild<QAction*>("Mendat_5")->trigger();
    EXPECT_EQ(w.option(3)->text().toStdString(), "Etude du &mois : Novembre");
    EXPECT_EQ(w.option(4)->text().toStdString(), "Etude du &jour 30");
}

TEST(Interpretation, TheExportOpensWithTheDesktopsChoiceElseTheWordProcessorFound) {
    Fenetre w;
    const std::string trace = w.etat.DossierAppli + "arguments.txt";
    // The script writes its argument count and each argument on its own line, so the trace shows
    // exactly how it was started.
    w.traitementDeTexte("printf '%s\\n' \"$#\" \"$@\" > '" + trace + "'");
    auto& f = w.ouvre();
    EXPECT_FALSE(w.bouton("CmdWordPad")->isHidden());
    // The button is visible but disabled until a text has been generated.
    EXPECT_FALSE(w.bouton("CmdWordPad")->isEnabled());
    w.option(0)->click();
    w.bouton("CmdOk")->click();
    ASSERT_TRUE(w.bouton("CmdWordPad")->isEnabled());
    w.bouton("CmdWordPad")->click();

    // Beside the chart, where the user finds it again.
    const std::string exporte = w.etat.DossierTheme + "MartinJ.Rtf";
    // The program starts the script without waiting for it, so the trace is polled for up to 100 ×
    // 50 ms, then given 50 ms more to be completely written.
    for (int i = 0; i < 100 && !std::filesystem::exists(trace); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // "1" then the path: the script got one argument, the exported file beside the chart.
    EXPECT_EQ(lis(trace), "1\n" + exporte + "\n");
    const std::string rtf = lis(exporte);
    EXPECT_TRUE(rtf.starts_with("{\\rtf1")) << rtf.substr(0, 20);
    EXPECT_TRUE(rtf.ends_with("}\r\n")) << rtf.substr(rtf.size() > 20 ? rtf.size() - 20 : 0);
    EXPECT_NE(rtf.find("JEAN * MARTIN"), std::string::npos);
    // Sortie 3 marks an export.
    EXPECT_EQ(w.etat.Sortie, 3);
    // The desktop was asked first and had no application for the type.
    EXPECT_EQ(w.d.documentsOuverts(), std::vector<std::string>{exporte});

    // With one, the export goes to it and the program found on the system is left alone.
    std::filesystem::remove(trace);
    // Now the desktop accepts the document, so the script must not run; the 300 ms wait gives it
    // time to show up if it were started.
    w.d.setOuvreDocuments(true);
    w.bouton("CmdWordPad")->click();
    EXPECT_EQ(w.d.documentsOuverts(), (std::vector<std::string>{exporte, exporte}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(trace));
    (void)f;
}

TEST(Interpretation, TheExportNeverReplacesAFileTheUserEditedAndSaysWhereItWent) {
    Fenetre w;
    // /bin/false exits with failure, so every export ends with the message that no word processor
    // could open the file.
    w.etat.ProgWordPad = "/bin/false"; // a word processor that cannot show a window
    auto& f = w.ouvre();
    w.option(0)->click();
    w.bouton("CmdOk")->click();
    const std::string premier = w.etat.DossierTheme + "MartinJ.Rtf";
    const std::string second = w.etat.DossierTheme + "MartinJ-2.Rtf";
    auto exporte = [&] {
        w.d.repondMessage(plat::RepOk);
        w.bouton("CmdWordPad")->click();
        return w.d.messages().back();
    };
    auto libelle = [&] { return enfant<QLabel>(&f, "LibExport")->toolTip().toStdString(); };

    EXPECT_EQ(exporte(), "Aucun traitement de texte n'a pu ouvrir " + premier + " ; le fichier est enregistré.");
    EXPECT_EQ(libelle(), "Texte enregistré dans " + premier);
    EXPECT_TRUE(lis(premier).starts_with("{\\rtf1"));
    // Our own copy, untouched, is simply replaced.
    exporte();
    EXPECT_FALSE(std::filesystem::exists(second));

    // Edited in the word processor (same size, another time): kept, and the text goes to the next name.
    std::string edite = lis(premier);
    // Changes one byte without changing the size, so only the content and the modification time
    // differ; the 20 ms pause makes the new time distinct.
    edite[edite.size() - 4] = 'X';
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(premier, std::ios::binary) << edite;
    EXPECT_EQ(exporte(), "Aucun traitement de texte n'a pu ouvrir " + second + " ; le fichier est enregistré.");
    EXPECT_EQ(lis(premier), edite);
    EXPECT_TRUE(lis(second).starts_with("{\\rtf1"));
    EXPECT_EQ(libelle(), "Le fichier " + premier + " a été modifié après son enregistrement : il est gardé tel "
                         "quel, et le texte est enregistré dans " + second);
    // The next export replaces that copy of ours, not the edited file.
    exporte();
    EXPECT_EQ(lis(premier), edite);
    EXPECT_FALSE(std::filesystem::exists(w.etat.DossierTheme + "MartinJ-3.Rtf"));

    // Nothing remembered (another copy of the program's data): a file already there is the user's.
    std::filesystem::remove(w.etat.DossierDonnees + "Exports.Dat");
    exporte();
    EXPECT_TRUE(std::filesystem::exists(w.etat.DossierTheme + "MartinJ-3.Rtf"));
}

// Contrast ratio of two colours, as accessibility guidelines measure it (1 to 21).
double contraste(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        // Each channel is converted from sRGB to linear light before weighting; for white on black
        // the luminances are 1 and 0, giving (1 + 0.05) / (0 + 0.05) = 21.
        auto canal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter luminance goes on top, so the order of the arguments does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Interpretation, UnderADarkThemeEveryWordOfTheTextStaysReadable) {
    const QPalette avant = QApplication::palette();
    QPalette sombre = avant;
    for (auto [role, couleur] : {std::pair{QPalette::Base, QColor(0x23, 0x23, 0x23)},
                                 {QPalette::Window, QColor(0x30, 0x30, 0x30)},
                                 {QPalette::Text, QColor(0xee, 0xee, 0xee)},
                                 {QPalette::WindowText, QColor(0xee, 0xee, 0xee)}})
        sombre.setColor(role, couleur);
    // The palette is set before the window is built, so the window takes the dark colours from the
    // start; it is restored at the end so later tests see the usual one.
    QApplication::setPalette(sombre);
    Fenetre w;
    // The text base's headings are dark blue, its body has no colour of its own.
    std::ofstream(w.etat.DossierAppli + "Numero.Rtf", std::ios::binary)
        << "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red28\\green58\\blue110;}\r\n"
           "\\pard\\plain _DEBUT\r\n_INTRO\r\n{\\cf1\\b Introduction}\\par\r\nLe corps du texte\\par\r\n"
           "_NATAL\r\n{\\cf1\\b Th\xE8me de |T1}\\par\r\n_AUT INTRO\r\nLes autres nombres\\par\r\n"
           "_END\r\nFin\\par\r\n_FIN\r\n}\r\n";
    auto& f = w.ouvre();
    w.option(0)->click();
    w.bouton("CmdOk")->click();
    const QPalette page = f.TxtLib()->palette();
    int mots = 0;
    for (QTextBlock b = f.TxtLib()->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat fmt = it.fragment().charFormat();
            // A fragment without a colour of its own is drawn with the pane's palette, so that is
            // the colour checked for it; the background falls back the same way.
            const QColor texte = fmt.hasProperty(QTextFormat::ForegroundBrush) ? fmt.foreground().color()
                                                                               : page.color(QPalette::Text);
            const QColor fond = fmt.hasProperty(QTextFormat::BackgroundBrush) ? fmt.background().color()
                                                                              : page.color(QPalette::Base);
            // 4.5 is the contrast the guidelines ask of body text; the fragment's text is printed
            // on failure.
            EXPECT_GE(contraste(texte, fond), 4.5) << it.fragment().text().toStdString();
            ++mots;
        }
    // More than two fragments were checked, so the loop did run over a generated document.
    EXPECT_GT(mots, 2);
    QApplication::setPalette(avant);
}

TEST(Interpretation, EveryControlHasANameAScreenReaderSays) {
    Fenetre w;
    auto& f = w.ouvre();
    f.show();
    EXPECT_EQ(numtest::ControlesSansNom(&f), std::vector<std::string>{});
    // The text pane's accessible name is what a screen reader announces for it.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.TxtLib())->text(QAccessible::Name).toStdString(),
              "Texte de l'interprétation");
}

TEST(Interpretation, FitsASmallScreenAndOpensAtTheSizeItWasLeftAt) {
    Fenetre w;
    auto& f = w.ouvre();
    // 1280 x 800 at 125 %: 1024 x 640, less the title bar and the panel.
    EXPECT_LE(f.minimumSize().width(), 1024);
    EXPECT_LE(f.minimumSize().height(), 640 - 60);
    f.show();
    f.resize(700, 500);
    f.close();
    // A new window for the same state opens at 700 × 500, the size the closed one had.
    auto& g = w.ouvre();
    EXPECT_EQ(g.size(), QSize(700, 500));
}

TEST(Interpretation, ClosingKeepsTheShortChoiceCancelDoesNot) {
    Fenetre w;
    auto& f = w.ouvre();
    enfant<QCheckBox>(&f, "ChkResume")->setChecked(true);
    // Cancel resets EtudeCourte to 0 even though the box was checked, and hides the window.
    w.bouton("CmdCan")->click();
    EXPECT_EQ(w.etat.EtudeCourte, 0);
    EXPECT_TRUE(f.isHidden());

    auto& g = w.ouvre();
    g.show();
    enfant<QCheckBox>(&g, "ChkResume")->setChecked(true);
    // Closing the window instead keeps the checked short choice; no text was generated.
    g.close();
    EXPECT_EQ(w.etat.EtudeCourte, 1);
    EXPECT_TRUE(g.TxtLib()->toPlainText().isEmpty());
}

} // namespace

TEST(Interpretation, OnlyAGeneratedTextGoesToTheWordProcessor) {
    struct Cas {
        const char* quoi;
        // gate damages the setup so that the next generation fails with the case's message.
        void (*gate)(Fenetre& w);
        std::string message;
    };
    const Cas cas[] = {
        {"base",
         [](Fenetre& w) { std::ofstream(w.etat.DossierAppli + "Numero.Rtf") << "_INTRO\r\nx\\par\r\n"; },
         "Base de textes illisible : %AppliNumero.Rtf (ce n'est pas un texte RTF)"},
        {"temp", [](Fenetre& w) { w.etat.DossierDonnees += "absent/"; },
         "Impossible d'écrire le fichier %DonneesTemp.RTF (fichier ou dossier introuvable)"},
    };
    for (const Cas& c : cas) {
        Fenetre w;
        w.etat.ProgWordPad = "/bin/true";
        auto& f = w.ouvre();
        // A text shown first: a failed generation must not leave it to be exported.
        w.option(0)->click();
        w.bouton("CmdOk")->click();
        ASSERT_TRUE(w.bouton("CmdWordPad")->isEnabled());
        // The first text was generated before the damage, so the test shows that the failure
        // clears it instead of leaving it to be exported.
        c.gate(w);
        w.d.repondMessage(plat::RepOk);
        w.bouton("CmdOk")->click();
        std::string attendu = c.message;
        // %Appli has 6 characters and %Donnees 8: each placeholder is replaced by the fixture's
        // real folder.
        if (const auto p = attendu.find("%Appli"); p != std::string::npos)
            attendu.replace(p, 6, w.etat.DossierAppli);
        if (const auto p = attendu.find("%Donnees"); p != std::string::npos)
            attendu.replace(p, 8, w.etat.DossierDonnees);
        // Exactly one message: the failure is reported once, with no second message from the
        // export or the printout.
        ASSERT_EQ(w.d.messages().size(), 1u) << c.quoi;
        EXPECT_EQ(w.d.messages().back(), attendu);
        EXPECT_TRUE(f.TxtLib()->toPlainText().isEmpty()) << c.quoi;
        EXPECT_FALSE(w.bouton("CmdWordPad")->isEnabled()) << c.quoi;
        // Nor to the printer: an empty pane would replace a chosen file with a page of headings.
        EXPECT_FALSE(w.bouton("CmdPrint")->isEnabled()) << c.quoi;
        // Calling the handler directly, even though the button is disabled, shows a message rather
        // than the printer dialog.
        f.CmdPrint_Click();
        EXPECT_EQ(w.d.questions().back().genre, plat::DialoguesScriptes::Genre::Message) << c.quoi;
    }
}

TEST(Interpretation, APrintoutToAFileOnAFullDiskLeavesTheOldFileAndSaysSo) {
    numtest::DisquePlein disque;
    if (!disque.monte()) GTEST_SKIP() << "monter un tmpfs demande d'être root";
    Fenetre w;
    auto& f = w.ouvre();
    w.option(0)->click();
    w.bouton("CmdOk")->click();
    const std::string pdf = disque.dossier() + "texte.pdf";
    // The old file is written before the disk is filled, so it still fits.
    std::ofstream(pdf) << "ancien texte";
    disque.remplit();
    w.d.repondImprimante(false, pdf);
    w.d.repondMessage(plat::RepOk);
    w.bouton("CmdPrint")->click();
    // Writing the PDF fails for lack of space; the old content stays as it was and the message
    // names the file and the cause.
    EXPECT_EQ(w.d.messages(), std::vector<std::string>{"Impossible d'écrire le fichier " + pdf +
                                                       " (plus de place sur le disque)"});
    EXPECT_EQ(lis(pdf), "ancien texte");
    (void)f;
}

TEST(Interpretation, APrintoutToAFifoReplacesItWithoutWaitingForAReader) {
    Fenetre w;
    w.ouvre();
    w.option(0)->click();
    w.bouton("CmdOk")->click();
    const std::string tube = w.etat.DossierAppli + "tube.pdf";
    ASSERT_EQ(::mkfifo(tube.c_str(), 0600), 0);
    // Should the printout open the FIFO, it would wait for a reader: one comes after a while and says so.
    std::atomic<bool> fini{false}, secours{false};
    std::thread lecteur([&] {
        // Waits up to 300 × 50 ms = 15 seconds for the printout to finish before acting as a
        // reader.
        for (int i = 0; i < 300 && !fini; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fini) return;
        secours = true;
        // Opening for reading with O_NONBLOCK succeeds even with no writer yet; clearing the flag
        // afterwards makes the reads wait for data until the writer closes.
        const int fd = ::open(tube.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        ::fcntl(fd, F_SETFL, 0);
        char tampon[4096];
        while (::read(fd, tampon, sizeof tampon) > 0) {
        }
        ::close(fd);
    });
    w.d.repondImprimante(false, tube);
    w.bouton("CmdPrint")->click();
    fini = true;
    lecteur.join();
    EXPECT_FALSE(secours);
    // symlink_status checks the path itself, so the FIFO must have been replaced by a regular file
    // holding a PDF.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(tube)));
    EXPECT_TRUE(lis(tube).starts_with("%PDF"));
    EXPECT_TRUE(w.d.messages().empty());
}

TEST(Interpretation, AnExportThatCannotBeWrittenLeavesTheOldOneAndStartsNothing) {
    numtest::DisquePlein disque;
    if (!disque.monte()) GTEST_SKIP() << "monter un tmpfs demande d'être root";
    Fenetre w;
    w.etat.DossierTheme = disque.dossier();
    const std::string trace = w.etat.DossierAppli + "lance.txt";
    w.traitementDeTexte("touch '" + trace + "'");
    auto& f = w.ouvre();
    w.option(0)->click();
    w.bouton("CmdOk")->click();
    ASSERT_TRUE(w.bouton("CmdWordPad")->isEnabled());
    const std::string exporte = disque.dossier() + "MartinJ.Rtf";
    // Written before the disk fills. Exports.Dat does not list this file, so it counts as the
    // user's.
    std::ofstream(exporte) << "{\\rtf1 ancien export}";
    disque.remplit();
    w.d.repondMessage(plat::RepOk);
    w.bouton("CmdWordPad")->click();
    // The file there is none of the program's: the export takes the next name, which the full disk refuses.
    EXPECT_EQ(w.d.messages(), std::vector<std::string>{"Impossible d'écrire le fichier " + disque.dossier() +
                                                       "MartinJ-2.Rtf (plus de place sur le disque)"});
    EXPECT_EQ(lis(exporte), "{\\rtf1 ancien export}");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // After 300 ms the script has still not created its trace file, so the word processor was
    // never started for a failed export.
    EXPECT_FALSE(std::filesystem::exists(trace));
    (void)f;
}
