/*
 * Covers the command-line helpers of LigneCommande, the start-up sequence Form_Load, and
 * registration of the chart file type in the Registre store. The code helper reads a leading
 * number and rounds it into int16; theme and dossier pick the chart file or folder named by the
 * arguments. Form_Load shows the maximized window before the rest of start-up runs, so the test
 * waits for demarrageTermine before checking state. AssociationFichiers writes its keys under
 * SOFTWARE\Classes only where they are missing.
 */
#include "Banc.h"
#include "tests/support/DossierThemes.h"
#include "windows/AssociationFichiers.h"
#include "windows/LigneCommande.h"
#include "windows/ZonePic.h"

#include <QAction>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using num::LigneCommande;

TEST(LigneCommande, TheCodeIsTheLeadingNumberRoundedIntoInt16) {
    // The leading number is read after spaces with an optional sign. The cases expect 12.5 to give
    // 12 and 13.5 to give 14, both to the even neighbour. An exponent is applied (1e3 gives 1000)
    // and ignored when incomplete (2e gives 2). Values out of range clamp to 32767 or -32768, and
    // text not starting with a number gives 0.
    const std::vector<std::pair<std::string, int16_t>> cas = {
        {"", 0},
        {"31415", 31415},
        {"  -27182 x", -27182},
        {"12.5", 12},
        {"13.5", 14},
        {"1e3", 1000},
        {"2e", 2},
        {"+7abc", 7},
        {"99999", 32767},
        {"-99999", -32768},
        {"-", 0},
        {"/home/utilisateur/Dupont.num", 0},
        {"abc 12", 0},
    };
    for (const auto& [ligne, code] : cas)
        EXPECT_EQ(LigneCommande::code(ligne), code) << ligne;
    // Joins arguments with single spaces, keeping spaces already inside one.
    EXPECT_EQ(LigneCommande::texte({"a b", "c"}), "a b c");
}

TEST(LigneCommande, FindsTheChartAndTheFolderToUse) {
    // An absolute path is returned as given, ignoring the second argument.
    EXPECT_EQ(LigneCommande::theme({"/home/utilisateur/Dupont.num"}, "/ailleurs"),
              "/home/utilisateur/Dupont.num");
    // Options are skipped, a relative path is resolved against the given folder with theme/..
    // collapsed, and the upper-case extension is accepted.
    EXPECT_EQ(LigneCommande::theme({"-x", "theme/../Dupont.NUM"}, "/home/u"), "/home/u/Dupont.NUM");
    // Neither argument here counts as a chart, so the result is empty.
    EXPECT_EQ(LigneCommande::theme({"/a/b.numero", "31415"}, "/"), "");
    const std::string d = numtest::makeTempDir("arg");
    std::ofstream(d + "f.num") << "x";
    EXPECT_EQ(LigneCommande::dossier({d}, "/"), d);
    // The folder is returned with a trailing slash even when given without one.
    EXPECT_EQ(LigneCommande::dossier({d.substr(0, d.size() - 1)}, "/"), d);
    EXPECT_EQ(LigneCommande::dossier({d + "f.num"}, "/"), "");
    // A file, or the same folder named twice, gives no folder.
    EXPECT_EQ(LigneCommande::dossier({d, d}, "/"), "");
}

TEST(Demarrage, StartUpShowsTheMaximizedWindowAndOpensTheChartOfTheCommandLine) {
    Banc b;
    numtest::ecritTheme(b.dossier + "Dupont.num",
                        numtest::theme(num::GenrePersonne, "Dupont", "Jean", 12, 5, 1960));
    // Leftover study and name that start-up must clear.
    b.etat.EtudeCourante = 6;
    b.etat.ThemeCourant.Noms[0] = "RESTE";
    // Must exist before Form_Load so it catches the entry window opened later.
    AnnuleModales annule;
    b.fenetre->Form_Load({b.dossier + "Dupont.num"});
    // The window is up before the rest of the start-up runs.
    EXPECT_TRUE(b.fenetre->isVisible());
    EXPECT_TRUE(annule.noms.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.fenetre->demarrageTermine(); }));
    EXPECT_EQ(annule.noms, std::vector<std::string>{"NumSaisie"}); // the chart is shown for checking

    EXPECT_EQ(b.fenetre->windowTitle(), QStringLiteral("NUMEROLOGIE Luc-Armand ROLAVIN"));
    EXPECT_TRUE(b.fenetre->isVisible());
    EXPECT_TRUE(b.fenetre->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(b.fenetre->Pic()->width(), b.fenetre->width());
    EXPECT_GT(b.fenetre->Pic()->height(), b.fenetre->height() / 2);
    EXPECT_EQ(b.etat.LigneCommande, b.dossier + "Dupont.num");
    // The argument is a path, so by the code table above the command code is 0.
    EXPECT_EQ(b.etat.CodeCommande, 0);
    EXPECT_EQ(b.etat.DossierAppli, b.dossier);
    EXPECT_EQ(b.etat.EtudeCourante, 0);
    EXPECT_EQ(b.etat.ThemeCourant.Noms[0].find("RESTE"), std::string::npos);
    // The chart's folder and file are remembered and opening it enabled the two saves.
    EXPECT_EQ(b.etat.DossierTheme, b.dossier);
    EXPECT_EQ(b.etat.FichierTheme, "Dupont.num");
    EXPECT_TRUE(b.actif("MenEnregistrer"));
    EXPECT_FALSE(b.actif("menImprimer"));
    // The file type is registered in the store; nothing is written in the user's desktop folders unasked.
    int32_t etat = 0;
    // The extension's default value names the class; etat receives the read status.
    EXPECT_EQ(
        b.registre.LitValeurRegistre(plat::Registre::RacineMachine, "SOFTWARE\\Classes\\.num", "", etat),
        "NumeroLAR");
    const std::string donnees = std::getenv("XDG_DATA_HOME");
    EXPECT_FALSE(std::filesystem::exists(donnees + "/mime/packages/numerolar.xml"));
    EXPECT_FALSE(std::filesystem::exists(donnees + "/applications/numerolar.desktop"));
}

TEST(Demarrage, TheFileTypeIsRegisteredOnceAndNeverOverwritten) {
    using plat::Registre;
    Banc b;
    num::AssociationFichiers assoc(b.registre);
    const std::string classes = "SOFTWARE\\Classes\\";
    int32_t etat = 0;
    const auto lit = [&](const std::string& cle) {
        return b.registre.LitValeurRegistre(Registre::RacineMachine, classes + cle, "", etat);
    };

    // Writes three values: extension to class, class description with its trailing space, and the
    // open command built from folder plus program name.
    assoc.AssocieExtension(".num", "NumeroLAR", "/opt/Numero/", "Num2");
    EXPECT_EQ(lit(".num"), "NumeroLAR");
    EXPECT_EQ(lit("NumeroLAR"), "Numérologie LAR ");
    EXPECT_EQ(lit("NumeroLAR\\shell\\open\\command"), "/opt/Numero/Num2 %1");

    // Another folder later, and another class already there: both are kept.
    Registre::Cle cle = 0;
    // Replaces the class named on the extension before the second call.
    ASSERT_EQ(b.registre.creeCle(Registre::RacineMachine, classes + ".num", cle), Registre::RegOk);
    b.registre.ecritValeur(cle, "", "AutreClasse");
    b.registre.fermeCle(cle);
    assoc.AssocieExtension(".num", "NumeroLAR", "/ailleurs/", "Num2");
    // The second call keeps both the other class and the first command, so a registration is never
    // overwritten.
    EXPECT_EQ(lit(".num"), "AutreClasse");
    EXPECT_EQ(lit("NumeroLAR\\shell\\open\\command"), "/opt/Numero/Num2 %1");
}
