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
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using rapporttest::pdftotext;

template <typename T> T* enfant(const QObject* w, const char* nom) {
    T* e = w->findChild<T*>(QString::fromLatin1(nom));
    EXPECT_NE(e, nullptr) << nom;
    return e;
}

std::string debut(const std::string& chemin, std::size_t n) {
    std::ifstream in(chemin, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    return s;
}

struct Fenetre {
    num::EtatAppli etat;
    plat::DialoguesScriptes d;
    std::unique_ptr<num::Interpretation> f;

    Fenetre() {
        etat.DossierAppli = numtest::makeTempDir("appli");
        etat.DossierDonnees = numtest::makeTempDir("donnees");
        etat.DossierTheme = numtest::makeTempDir("themes");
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
        f = std::make_unique<num::Interpretation>(etat, d);
    }
    QPushButton* rapport() const { return enfant<QPushButton>(f.get(), "CmdRapport"); }
    QAction* menu() const { return enfant<QAction>(f.get(), "MenRapport"); }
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
    EXPECT_TRUE(w.d.messages().back().starts_with("Rapport écrit : " + w.etat.DossierTheme + "Jean.pdf\n"));
    EXPECT_TRUE(w.d.messages().back().ends_with(
        " sections demandées manquent dans les bases de textes ; leur place reste vide"))
        << w.d.messages().back();
    w.d.repondEnregistrer(w.etat.DossierTheme + "Jean.odt");
    w.d.repondMessage(plat::RepOk);
    w.menu()->trigger();
    EXPECT_EQ(debut(w.etat.DossierTheme + "Jean.odt", 2), "PK");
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
    const std::string fichier = numtest::makeTempDir("praticien") + "sous/Praticien.txt";
    num::Praticien p{"Camille Roux", "3 rue des Lilas, 75011 Paris", "01 02 03 04 05", "camille@exemple.fr",
                     "https://exemple.fr"};
    {
        num::FrmPraticien f(etat, d, fichier);
        EXPECT_EQ(f.windowTitle().toStdString(), "Praticien");
        EXPECT_TRUE(f.praticien().vide()) << "no file yet";
        f.setPraticien(p);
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
    EXPECT_TRUE(num::Praticien::Lit(numtest::tempHome()).vide()) << "a folder";
    num::Praticien multi;
    multi.nom = "Camille\nsite=pirate";
    ASSERT_TRUE(multi.Ecrit(fichier));
    EXPECT_EQ(num::Praticien::Lit(fichier).nom, "Camille site=pirate");
    EXPECT_TRUE(num::Praticien::Lit(fichier).site.empty());

    // Ok on a file that cannot be written says so and keeps the window open.
    num::FrmPraticien echec(etat, d, numtest::tempHome());
    d.repondMessage(plat::RepOk);
    enfant<QPushButton>(&echec, "CmdOk")->click();
    EXPECT_EQ(d.messages().back(), "Impossible d'écrire le fichier " + numtest::tempHome());
    EXPECT_NE(echec.result(), QDialog::Accepted);
}

} // namespace
