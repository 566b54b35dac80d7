/*
 * Tests the desktop association, which writes a MIME package, a desktop entry, an icon and a
 * default application under the user's data and config folders, and also tests its static helpers
 * that quote the Exec command and merge a default into mimeapps.list. A second install rewrites
 * the entry but keeps a default the user already has. When a system data folder holds the same
 * package and an entry for the same program, installe removes its own earlier copies instead. The
 * test that points the XDG variables at temporary folders sets them back to the tempHome paths at
 * its end, so later tests see the usual folders. The last test checks that SIGTERM reaches a Qt
 * signal.
 */
#include "platform/AssociationBureau.h"
#include "platform/FinParSignal.h"
#include "tests/support/TempHome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using plat::AssociationBureau;

namespace {
// Reads the whole file as raw bytes; a file that is missing or cannot be opened yields an empty
// string.
std::string lit(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The comment holds <&> so that the XML writer's escaping can be checked, and miseAJourBases stays
// false in every test.
AssociationBureau::Description description(const std::string& programme) {
    AssociationBureau::Description d;
    d.typeMime = "application/x-essai";
    d.extension = ".ess";
    d.commentaire = "Fichier d'essai <&>";
    d.commentaireEn = "Test file";
    d.nomBureau = "essai";
    d.nomAppli = "Essai";
    d.programme = programme;
    d.iconeSvg = "<svg/>";
    d.miseAJourBases = false;
    return d;
}
} // namespace

TEST(AssociationBureau, ExecQuotesThePathSoThatNoCharacterChangesTheCommand) {
    EXPECT_EQ(AssociationBureau::citeExec("/opt/Num/Num2"), "\"/opt/Num/Num2\"");
    EXPECT_EQ(AssociationBureau::citeExec("/a b/\"c\"/$x`y`/100%/d\\e"),
              "\"/a b/\\\"c\\\"/\\$x\\`y\\`/100%%/d\\\\\\\\e\"");
}

TEST(AssociationBureau, DefaultApplicationIsAddedOnlyWhenTheTypeHasNone) {
    const std::string t = "application/x-essai";
    // With no mimeapps content, a [Default Applications] section is created holding type=entry;.
    EXPECT_EQ(AssociationBureau::avecDefaut("", t, "essai.desktop"),
              "[Default Applications]\napplication/x-essai=essai.desktop;\n");
    // In an existing defaults section, the new line goes right after the header, before the
    // entries already there.
    EXPECT_EQ(
        AssociationBureau::avecDefaut(
            "[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\nimage/png=b.desktop;\n", t,
            "essai.desktop"),
        "[Added Associations]\ntext/plain=a.desktop;\n[Default "
        "Applications]\napplication/x-essai=essai.desktop;\nimage/png=b.desktop;\n");
    const std::string choisi = "[Default Applications]\napplication/x-essai=autre.desktop;\n";
    // A type that already has a default is returned unchanged.
    EXPECT_EQ(AssociationBureau::avecDefaut(choisi, t, "essai.desktop"), choisi);
    // Elsewhere than among the defaults, the type does not count as chosen.
    EXPECT_EQ(AssociationBureau::avecDefaut("[Added Associations]\napplication/x-essai=autre.desktop;\n", t,
                                            "essai.desktop"),
              "[Added Associations]\napplication/x-essai=autre.desktop;\n\n[Default "
              "Applications]\napplication/x-essai=essai.desktop;\n");
}

// Every file goes under dossierDonnees() or dossierConfig(), and the test reads each one back.
TEST(AssociationBureau, WritesTheTypeTheEntryTheIconAndTheDefaultUnderTheUsersFolders) {
    const std::string donnees = AssociationBureau::dossierDonnees();
    const std::string config = AssociationBureau::dossierConfig();
    ASSERT_TRUE(AssociationBureau::installe(description("/opt/Numero/Num2")));

    const std::string xml = lit(donnees + "mime/packages/essai.xml");
    EXPECT_NE(xml.find("<mime-type type=\"application/x-essai\">"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<glob pattern=\"*.ess\"/>"), std::string::npos) << xml;
    // The comment is escaped for XML: <, & and > become entities.
    EXPECT_NE(xml.find("Fichier d'essai &lt;&amp;&gt;"), std::string::npos) << xml;
    const std::string entree = lit(donnees + "applications/essai.desktop");
    EXPECT_NE(entree.find("Exec=\"/opt/Numero/Num2\" %f\n"), std::string::npos) << entree;
    EXPECT_NE(entree.find("MimeType=application/x-essai;\n"), std::string::npos) << entree;
    EXPECT_EQ(lit(donnees + "icons/hicolor/scalable/apps/essai.svg"), "<svg/>");
    EXPECT_NE(lit(config + "mimeapps.list").find("application/x-essai=essai.desktop;"), std::string::npos);

    // The program moved: the entry follows; the user's own default stays.
    std::ofstream(config + "mimeapps.list") << "[Default Applications]\napplication/x-essai=autre.desktop;\n";
    // The program's path has changed, so this install rewrites Exec, while the default written by
    // hand above keeps autre.desktop.
    ASSERT_TRUE(AssociationBureau::installe(description("/ailleurs/Num2")));
    EXPECT_NE(lit(donnees + "applications/essai.desktop").find("Exec=\"/ailleurs/Num2\" %f"),
              std::string::npos);
    EXPECT_EQ(lit(config + "mimeapps.list"), "[Default Applications]\napplication/x-essai=autre.desktop;\n");
}

// An installed package provides the association system-wide: the program then writes nothing in the
// user's folders and takes back the copies it wrote there before, leaving what the user changed. A
// system entry for another program (a build tree's copy runs) does not count.
TEST(AssociationBureau, NothingGoesToTheUsersFoldersWhenTheSystemProvidesTheAssociation) {
    // XDG_DATA_DIRS lists autre before systeme, so the system folder is not the first data
    // directory searched.
    const std::string donnees = numtest::makeTempDir("donnees");
    const std::string config = numtest::makeTempDir("config");
    const std::string systeme = numtest::makeTempDir("systeme");
    const std::string autre = numtest::makeTempDir("autre");
    ::setenv("XDG_DATA_HOME", donnees.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (autre + ":" + systeme).c_str(), 1);
    AssociationBureau::Description d = description("/usr/lib/essai/Num2");
    d.classeFenetre = "Num2";
    // With nothing in the system folders yet, the user's copies are written, and classeFenetre
    // becomes StartupWMClass.
    ASSERT_TRUE(AssociationBureau::installe(d));
    const std::string entreeUtilisateur = donnees + "applications/essai.desktop";
    EXPECT_NE(lit(entreeUtilisateur).find("StartupWMClass=Num2\n"), std::string::npos);
    // Appending to the package stands for a change the user made to the copy.
    std::ofstream(donnees + "mime/packages/essai.xml", std::ios::app) << "<!-- changed by the user -->";

    std::filesystem::create_directories(systeme + "applications");
    std::filesystem::create_directories(systeme + "mime/packages");
    std::ofstream(systeme + "mime/packages/essai.xml") << AssociationBureau::paquetMime(d);
    std::ofstream(systeme + "applications/essai.desktop")
        << AssociationBureau::entreeBureau(description("/autre/Num2"));
    // A system entry whose Exec names another program does not count as providing the association.
    EXPECT_FALSE(AssociationBureau::fourniParSysteme(d));
    std::ofstream(systeme + "applications/essai.desktop") << AssociationBureau::entreeBureau(d);
    EXPECT_TRUE(AssociationBureau::fourniParSysteme(d));

    // The current mimeapps content is kept so the next install can be shown to leave it untouched.
    const std::string mimeapps = lit(config + "mimeapps.list");
    // This time the system provides the association, so the user's entry and icon are removed,
    // while the changed package stays.
    ASSERT_TRUE(AssociationBureau::installe(d));
    EXPECT_FALSE(std::filesystem::exists(entreeUtilisateur));
    EXPECT_FALSE(std::filesystem::exists(donnees + "icons/hicolor/scalable/apps/essai.svg"));
    EXPECT_TRUE(std::filesystem::exists(donnees + "mime/packages/essai.xml")) << "the user's change stays";
    EXPECT_EQ(lit(config + "mimeapps.list"), mimeapps);

    ::setenv("XDG_DATA_HOME", (numtest::tempHome() + "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (numtest::tempHome() + "config").c_str(), 1);
    ::unsetenv("XDG_DATA_DIRS");
}

TEST(FinParSignal, TerminationSignalsBecomeAnOrderlyRequest) {
    plat::FinParSignal fin;
    int demandes = 0;
    // The process survives the raise only because fin has hooked SIGTERM while it exists.
    QObject::connect(&fin, &plat::FinParSignal::finDemandee, [&] { ++demandes; });
    ::raise(SIGTERM);
    QElapsedTimer t;
    t.start();
    // Events are processed for at most 5 seconds, in slices of 50 ms, until the request arrives;
    // exactly one is expected.
    while (demandes == 0 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(demandes, 1);
}
