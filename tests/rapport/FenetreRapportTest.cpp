// "Rapport client..." and "Praticien..." in the interpretation window, with scripted dialogs.
#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "texts/Praticien.h"
#include "windows/FrmPraticien.h"
#include "windows/Interpretation.h"

#include "tests/rapport/Commande.h"
#include "tests/support/TempHome.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

using rapporttest::pdftotext;

// Finds a named child of the given type and records a test failure when it is missing, in which
// case it returns null.
template <typename T> T* enfant(const QObject* w, const char* nom) {
    T* e = w->findChild<T*>(QString::fromLatin1(nom));
    EXPECT_NE(e, nullptr) << nom;
    return e;
}

// First n bytes of a file, enough to tell its format by its signature; a short or missing file
// leaves the remaining bytes as zeros.
std::string debut(const std::string& chemin, std::size_t n) {
    std::ifstream in(chemin, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    return s;
}

// Interpretation window built over its own application state and scripted dialogs, so a test
// answers the dialogs in advance and then reads back the questions asked and the messages shown.
struct Fenetre {
    num::EtatAppli etat;
    plat::DialoguesScriptes d;
    std::unique_ptr<num::Interpretation> f;

    Fenetre() {
        // Separate temporary folders for the program, data and charts let the test check exactly
        // what each action writes and where.
        etat.DossierAppli = numtest::makeTempDir("appli");
        etat.DossierDonnees = numtest::makeTempDir("donnees");
        etat.DossierTheme = numtest::makeTempDir("themes");
        // A small text base with intro, natal, other-numbers and end sections; most sections a
        // report asks for are absent from it.
        const std::string base =
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\plain _DEBUT\r\n"
            "_INTRO\r\nIntroduction\\par\r\n_NATAL\r\nTh\xE8me de |T1\\par\r\n"
            "_AUT INTRO\r\nLes autres nombres\\par\r\n_END\r\nFin\\par\r\n_FIN\r\n}\r\n";
        std::ofstream(etat.DossierAppli + "Numero.Rtf", std::ios::binary) << base;
        etat.ThemeCourant.Noms[0] = "MARTIN";
        etat.ThemeCourant.Noms[1] = "JEAN";
        etat.ThemeCourant.JourNaiss = 5;
        etat.ThemeCourant.MoisNaiss = 5;
        etat.ThemeCourant.AnneeNaiss = 1985;
        etat.ThemeCourant.JourRef = 31;
        etat.ThemeCourant.MoisRef = 12;
        etat.ThemeCourant.AnneeRef = 2024;
        // Built last, once etat holds the chart the window is to show.
        f = std::make_unique<num::Interpretation>(etat, d);
    }
    QPushButton* rapport() const { return enfant<QPushButton>(f.get(), "CmdRapport"); }
    QAction* menu() const { return enfant<QAction>(f.get(), "MenRapport"); }
    // Ticks the first study and presses Ok to generate its text, which is what makes the report
    // available.
    void genere() {
        f->AubChk(0)->click();
        enfant<QPushButton>(f.get(), "CmdOk")->click();
    }
};

TEST(FenetreRapport, TheReportIsOfferedOnceATextIsGeneratedAndWrittenWhereTheUserSays) {
    Fenetre w;
    EXPECT_FALSE(w.rapport()->isEnabled());
    EXPECT_FALSE(w.menu()->isEnabled());
    EXPECT_TRUE(w.rapport()->text().startsWith("&Rapport"));
    w.genere();
    EXPECT_TRUE(w.rapport()->isEnabled());
    EXPECT_TRUE(w.menu()->isEnabled());

    // The chart's folder and its file name are proposed; a cancel writes nothing.
    w.d.annuleEnregistrer();
    w.rapport()->click();
    ASSERT_EQ(w.d.questions().size(), 1u);
    const auto& q = w.d.questions().back();
    EXPECT_EQ(q.texte, "Rapport client");
    EXPECT_EQ(q.demande.dossier, w.etat.DossierTheme);
    // The proposed name is built from the surname and the first name's initial: MARTIN and JEAN
    // give MartinJ.pdf.
    EXPECT_EQ(q.demande.fichier, "MartinJ.pdf");
    EXPECT_NE(q.demande.filtre.find("*.odt"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(w.etat.DossierTheme));

    // PDF, ODT by the name's ending, PDF for a name without one; the menu entry does the same. The
    // small base lacks most sections: each report written says so.
    w.d.repondEnregistrer(w.etat.DossierTheme + "Jean.pdf");
    w.d.repondMessage(plat::RepOk);
    w.rapport()->click();
    EXPECT_EQ(debut(w.etat.DossierTheme + "Jean.pdf", 5), "%PDF-");
    ASSERT_EQ(w.d.messages().size(), 1u);
    // The message begins with the path written and ends by saying how many requested sections are
    // missing from the base.
    EXPECT_TRUE(w.d.messages().back().starts_with("Rapport écrit : " + w.etat.DossierTheme + "Jean.pdf\n"));
    EXPECT_TRUE(w.d.messages().back().ends_with(
        " sections demandées manquent dans les bases de textes ; leur place reste vide"))
        << w.d.messages().back();
    w.d.repondEnregistrer(w.etat.DossierTheme + "Jean.odt");
    w.d.repondMessage(plat::RepOk);
    w.menu()->trigger();
    EXPECT_EQ(debut(w.etat.DossierTheme + "Jean.odt", 2), "PK");
    // A name without an extension is written as PDF with .pdf added.
    w.d.repondEnregistrer(w.etat.DossierTheme + "Client");
    w.d.repondMessage(plat::RepOk);
    w.rapport()->click();
    EXPECT_EQ(debut(w.etat.DossierTheme + "Client.pdf", 5), "%PDF-");

    // The report is that of the text shown, even when the chart changed since.
    w.etat.ThemeCourant.Noms[1] = "PAUL";
    w.d.repondEnregistrer(w.etat.DossierTheme + "Texte.pdf");
    w.d.repondMessage(plat::RepOk);
    w.rapport()->click();
    const std::string texte = pdftotext(w.etat.DossierTheme + "Texte.pdf");
    EXPECT_NE(texte.find("JEAN MARTIN"), std::string::npos);
    EXPECT_EQ(texte.find("PAUL"), std::string::npos);
    // Its life line runs from birth to 90, or over the years chosen for the chart's life line.
    EXPECT_NE(texte.find("La ligne de vie"), std::string::npos);
    EXPECT_NE(texte.find("2075"), std::string::npos);
    // PlageVieChoisie sets the years of the life line, here 2000 to 2030 for a chart born in 1985.
    w.etat.PlageVieChoisie = {2000, 2030, 1985};
    w.d.repondEnregistrer(w.etat.DossierTheme + "Plage.pdf");
    w.d.repondMessage(plat::RepOk);
    w.rapport()->click();
    const std::string plage = pdftotext(w.etat.DossierTheme + "Plage.pdf");
    EXPECT_NE(plage.find("2005"), std::string::npos);
    EXPECT_EQ(plage.find("2075"), std::string::npos);

    // A place that cannot be written is told, not passed over.
    w.d.repondEnregistrer(w.etat.DossierTheme + "absent/Jean.pdf");
    w.d.repondMessage(plat::RepOk);
    w.rapport()->click();
    ASSERT_FALSE(w.d.messages().empty());
    EXPECT_EQ(w.d.messages().back(),
              "Impossible d'écrire le fichier " + w.etat.DossierTheme + "absent/Jean.pdf");
    EXPECT_EQ(w.d.reponsesRestantes(), 0u);

    // Ticking another study withdraws the report until the text is generated again.
    w.f->AubChk(1)->click();
    EXPECT_FALSE(w.rapport()->isEnabled());
    EXPECT_FALSE(w.menu()->isEnabled());
}

TEST(FenetreRapport, ThePractitionersBlockIsKeptInTheUsersFile) {
    num::EtatAppli etat;
    plat::DialoguesScriptes d;
    // The file sits in a sub-folder that does not exist yet, so Ok has to create it.
    const std::string fichier = numtest::makeTempDir("praticien") + "sous/Praticien.txt";
    num::Praticien p{"Camille Roux", "3 rue des Lilas, 75011 Paris", "01 02 03 04 05", "camille@exemple.fr",
                     "https://exemple.fr"};
    {
        num::FrmPraticien f(etat, d, fichier);
        EXPECT_EQ(f.windowTitle().toStdString(), "Praticien");
        EXPECT_TRUE(f.praticien().vide()) << "no file yet";
        f.setPraticien(p);
        // The site is typed with blanks and a line break around it; since the saved block still
        // equals p, these are trimmed away.
        enfant<QLineEdit>(&f, "TxtSite")->setText("  https://exemple.fr\n");
        enfant<QPushButton>(&f, "CmdOk")->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(num::Praticien::Lit(fichier), p);
    num::FrmPraticien relu(etat, d, fichier);
    EXPECT_EQ(relu.praticien(), p);
    EXPECT_EQ(enfant<QLineEdit>(&relu, "TxtNom")->text().toStdString(), "Camille Roux");

    // A garbled or odd file gives an empty block, never a crash; a line end cannot split a value.
    std::ofstream(fichier, std::ios::binary) << std::string("\xff\xfe\x00garbage\n=\nnom", 17);
    EXPECT_TRUE(num::Praticien::Lit(fichier).vide());
    // A folder path reads as an empty block.
    EXPECT_TRUE(num::Praticien::Lit(numtest::tempHome()).vide()) << "a folder";
    num::Praticien multi;
    multi.nom = "Camille\nsite=pirate";
    ASSERT_TRUE(multi.Ecrit(fichier));
    // The line break inside the name ends up as a blank, so it cannot start a new key such as
    // site.
    EXPECT_EQ(num::Praticien::Lit(fichier).nom, "Camille site=pirate");
    EXPECT_TRUE(num::Praticien::Lit(fichier).site.empty());

    // Ok on a file that cannot be written says so and keeps the window open.
    num::FrmPraticien echec(etat, d, numtest::tempHome());
    d.repondMessage(plat::RepOk);
    enfant<QPushButton>(&echec, "CmdOk")->click();
    EXPECT_EQ(d.messages().back(), "Impossible d'écrire le fichier " + numtest::tempHome());
    EXPECT_NE(echec.result(), QDialog::Accepted);
}

// The file as it may be found: a line pasted in by mistake, a file grown huge, a folder. What is kept is
// a few short lines, and what was cut or ignored is said.
TEST(FenetreRapport, APractitionersFileCutOrIgnoredIsSaid) {
    const std::string dossier = numtest::makeTempDir("praticien-lu");
    const std::string fichier = dossier + "Praticien.txt";
    const struct {
        const char* cas;
        std::string contenu; // empty: no file
        bool estDossier;
        std::string nom;
        const char* avertissement; // nullptr: none
    } cas[] = {
        {"absent", "", false, "", nullptr},
        {"a 60 KB line", "nom=" + std::string(60000, 'N') + "\nsite=exemple.fr\n", false,
         std::string(200, 'N'), "a une ligne de plus de 200 caractères : elle est coupée."},
        {"a 1 MB file", "nom=Camille Roux\n" + std::string(1 << 20, 'x'), false, "Camille Roux",
         "dépasse 64 Ko : seul son début est lu."},
        {"a folder", "", true, "", "n'est pas un fichier ordinaire : il est ignoré."},
    };
    // Each case sets up the file, reads it with warnings, and checks the name kept and the one
    // warning expected.
    for (const auto& c : cas) {
        // remove_all clears either a file or a folder left by the previous case.
        std::filesystem::remove_all(fichier);
        if (c.estDossier) std::filesystem::create_directory(fichier);
        // An empty contenu writes no file at all, which is how the absent and folder cases are
        // built.
        if (!c.contenu.empty()) std::ofstream(fichier, std::ios::binary) << c.contenu;
        std::vector<std::string> avertissements;
        const num::Praticien p = num::Praticien::Lit(fichier, avertissements);
        EXPECT_EQ(p.nom, c.nom) << c.cas;
        if (!c.avertissement) {
            EXPECT_TRUE(avertissements.empty()) << c.cas;
            continue;
        }
        ASSERT_EQ(avertissements.size(), 1u) << c.cas;
        // Each warning is the file's path followed by the case's ending.
        EXPECT_EQ(avertissements[0], "Le fichier du praticien " + fichier + " " + c.avertissement) << c.cas;
    }

    // The window says it above the fields; Ok writes back what it shows.
    std::filesystem::remove_all(fichier);
    // A 60000-character name line, so the window has to show the warning about a cut line.
    std::ofstream(fichier, std::ios::binary) << "nom=" + std::string(60000, 'N') + "\n";
    num::EtatAppli etat;
    plat::DialoguesScriptes d;
    num::FrmPraticien f(etat, d, fichier);
    const QLabel* dit = enfant<QLabel>(&f, "LblAvertissement");
    EXPECT_FALSE(dit->isHidden());
    EXPECT_TRUE(dit->text().contains(QStringLiteral("elle est coupée")));
    enfant<QPushButton>(&f, "CmdOk")->click();
    // Ok rewrites the file with the cut block: its size equals the serialized text's size, and the
    // name keeps its 200 characters.
    EXPECT_EQ(std::filesystem::file_size(fichier), num::Praticien::Lit(fichier).Texte().size());
    EXPECT_EQ(num::Praticien::Lit(fichier).nom.size(), 200u);
}

// The logo: a real PNG or SVG of at most 2 MB, checked when chosen, copied beside the practitioner's file
// by Ok, read back as a picture.
TEST(FenetreRapport, TheLogoIsARealPngOrSvgKeptBesideThePractitionersFile) {
    const std::string dossier = numtest::makeTempDir("logo");
    // A 120 by 60 picture, so scaling it to 200 wide would give 100 high.
    QImage png(120, 60, QImage::Format_RGB32);
    png.fill(Qt::darkBlue);
    ASSERT_TRUE(png.save(QString::fromStdString(dossier + "logo.png")));
    std::ofstream(dossier + "logo.svg")
        << "<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"80\" height=\"40\">"
           "<rect width=\"80\" height=\"40\" fill=\"#1c3a6e\"/></svg>";
    // A PNG signature followed by filler: LitLogo has to decode the image, not only check its
    // first bytes.
    std::ofstream(dossier + "faux.png", std::ios::binary) << "\x89PNG\r\n\x1a\n" + std::string(500, 'z');
    std::ofstream(dossier + "texte.svg") << "<svg> pas du XML";
    // One byte over 2 MB, so the size limit is hit exactly.
    std::ofstream(dossier + "lourd.png", std::ios::binary) << std::string(2 * 1024 * 1024 + 1, '\0');
    const struct {
        const char* fichier;
        const char* genre;  // nullptr: refused
        const char* raison; // the end of the message
    } cas[] = {
        {"logo.png", "png", ""},
        {"logo.svg", "svg", ""},
        {"faux.png", nullptr, "n'est pas une image PNG ou SVG lisible."},
        {"texte.svg", nullptr, "n'est pas une image PNG ou SVG lisible."},
        {"lourd.png", nullptr, "dépasse 2 Mo : choisissez une image plus légère."},
        {"absent.png", nullptr, "est introuvable."},
        {"", nullptr, "n'est pas un fichier ordinaire."},
    };
    // An empty name gives the folder path itself, which is refused as not a regular file.
    for (const auto& c : cas) {
        std::string octets, genre, erreur;
        // On success genre holds png or svg; on refusal erreur holds the logo's path followed by
        // the reason.
        const bool lu = num::Praticien::LitLogo(dossier + c.fichier, octets, genre, erreur);
        EXPECT_EQ(lu, c.genre != nullptr) << c.fichier;
        if (c.genre)
            EXPECT_EQ(genre, c.genre);
        else
            EXPECT_EQ(erreur, "Le logo " + dossier + c.fichier + " " + c.raison);
    }

    num::EtatAppli etat;
    plat::DialoguesScriptes d;
    const std::string fichier = dossier + "donnees/Praticien.txt";
    {
        num::FrmPraticien f(etat, d, fichier);
        enfant<QLineEdit>(&f, "TxtNom")->setText(QStringLiteral("Camille Roux"));
        enfant<QLineEdit>(&f, "TxtSignature")->setText(QStringLiteral("Numérologue depuis 2004"));
        EXPECT_FALSE(enfant<QPushButton>(&f, "CmdRetirerLogo")->isEnabled());
        // A refused choice shows the error in a message and leaves no logo chosen.
        d.repondOuvrir(dossier + "faux.png");
        d.repondMessage(plat::RepOk);
        enfant<QPushButton>(&f, "CmdLogo")->click();
        EXPECT_EQ(d.messages().back(),
                  "Le logo " + dossier + "faux.png n'est pas une image PNG ou SVG lisible.");
        d.repondOuvrir(dossier + "logo.svg");
        enfant<QPushButton>(&f, "CmdLogo")->click();
        EXPECT_TRUE(enfant<QPushButton>(&f, "CmdRetirerLogo")->isEnabled());
        EXPECT_FALSE(enfant<QLabel>(&f, "LblLogo")->pixmap().isNull());
        // Choosing a logo only previews it; the copy into the data folder waits for Ok.
        EXPECT_FALSE(std::filesystem::exists(dossier + "donnees/Logo.svg")) << "copied by Ok only";
        enfant<QPushButton>(&f, "CmdOk")->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    const num::Praticien p = num::Praticien::Lit(fichier);
    // The file records the logo by the name Logo.svg, beside Praticien.txt, keeping the chosen
    // file's extension.
    EXPECT_EQ(p.logo, "Logo.svg");
    EXPECT_EQ(p.signature, "Numérologue depuis 2004");
    EXPECT_TRUE(std::filesystem::is_regular_file(dossier + "donnees/Logo.svg"));
    // ImageLogo loads the logo found beside the file and scales it to the given width, keeping its
    // 2 to 1 ratio: 200 wide gives 100 high.
    const QImage image = p.ImageLogo(fichier, 200);
    EXPECT_EQ(image.size(), QSize(200, 100));

    // The file never points anywhere else; "Retirer" forgets the logo.
    EXPECT_TRUE(num::Praticien::LitTexte("logo=../../etc/passwd\n").logo.empty());
    num::FrmPraticien retire(etat, d, fichier);
    // Retirer followed by Ok writes the block without a logo.
    enfant<QPushButton>(&retire, "CmdRetirerLogo")->click();
    enfant<QPushButton>(&retire, "CmdOk")->click();
    EXPECT_TRUE(num::Praticien::Lit(fichier).logo.empty());
}

} // namespace
