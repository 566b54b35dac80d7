// Every way a chart file comes in goes through the chart check, and a refused file is named with its
// reason in the window.

#include "Banc.h"
#include "calc/NomComplet.h"
#include "tests/support/DossierThemes.h"

#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Files a chart path may name that are no chart, with the reason the user reads.
std::vector<std::pair<std::string, std::string>> pasDesThemes(const std::string& d) {
    std::ofstream(d + "shadow") << "root:$y$j9T$abcdefgh:19700:0:99999:7:::\ndaemon:*:19700:0:99999:7:::\n";
    { std::ofstream gros(d + "gros.num"); }
    fs::resize_file(d + "gros.num", 2147483648ULL); // sparse: nothing written
    ::mkfifo((d + "tube.num").c_str(), 0600);
    fs::create_directory(d + "dossier.num");
    return {
        {d + "shadow", "octets au lieu de 374"},      {d + "gros.num", "2147483648 octets au lieu de 374"},
        {d + "tube.num", "pas un fichier ordinaire"}, {d + "dossier.num", "pas un fichier ordinaire"},
        {d + "absent.num", "fichier introuvable"},
    };
}

bool contient(const std::string& texte, const std::string& morceau) {
    return texte.find(morceau) != std::string::npos;
}

} // namespace

TEST(VoiesTheme, ARefusedFileIsNamedWithItsReasonAndLeavesTheChartInPlace) {
    const std::string d = numtest::makeTempDir("refus");
    const auto cas = pasDesThemes(d);
    for (const auto& [chemin, raison] : cas) {
        SCOPED_TRACE(chemin);
        // The command line, which takes only a name ending in ".num" and a folder as the program's.
        if (chemin.ends_with(".num") && !fs::is_directory(chemin)) {
            Banc b;
            b.dialogues.repondMessage(plat::RepOk);
            b.fenetre->Form_Load({chemin});
            ASSERT_TRUE(QTest::qWaitFor([&] { return b.fenetre->demarrageTermine(); }));
            ASSERT_EQ(b.dialogues.messages().size(), 1u);
            EXPECT_TRUE(contient(b.dialogues.messages()[0], "Le thème " + chemin + " ne peut pas être lu"));
            EXPECT_TRUE(contient(b.dialogues.messages()[0], raison));
            EXPECT_EQ(num::NomRogne(b.etat.ThemeCourant.Noms[0]), "");
        }
        // Ouvrir, the library and a second copy.
        for (int voie = 0; voie < 3; ++voie) {
            Banc b;
            b.fenetre->show();
            b.etat.ThemeCourant = numtest::theme(num::GenrePersonne, "Dupont", "Jean", 12, 5, 1960);
            b.etat.ThemeSurDisque = b.etat.ThemeCourant;
            const num::FicheTheme avant = b.etat.ThemeCourant;
            if (voie == 0) b.dialogues.repondOuvrir(chemin);
            b.dialogues.repondMessage(plat::RepOk);
            AnnuleModales annule;
            if (voie == 0) b.fenetre->menOuvrir_Click();
            if (voie == 1) b.fenetre->OuvreFichier(chemin);
            if (voie == 2) {
                b.fenetre->ouvreThemeTransmis(chemin);
                ASSERT_TRUE(QTest::qWaitFor([&] { return !b.dialogues.messages().empty(); }));
            }
            ASSERT_EQ(b.dialogues.messages().size(), 1u) << voie;
            EXPECT_TRUE(contient(b.dialogues.messages()[0], raison)) << voie;
            EXPECT_TRUE(annule.noms.empty()) << voie;
            EXPECT_EQ(b.etat.ThemeCourant, avant) << voie;
        }
    }
}

// A flood of paths from second copies: a bounded number waits, each said once.
TEST(VoiesTheme, TheQueueOfChartsHandedOverIsBounded) {
    Banc b;
    b.fenetre->show();
    const std::string d = numtest::makeTempDir("flot");
    QDialog autre(b.fenetre.get());
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 200; ++i)
            b.fenetre->ouvreThemeTransmis(d + "absent" + std::to_string(i) + ".num");
        b.fenetre->ouvreThemeTransmis(d + "absent0.num"); // already waiting
        autre.reject();
    });
    for (int i = 0; i < 100; ++i)
        b.dialogues.repondMessage(plat::RepOk);
    autre.exec();
    QTest::qWait(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.dialogues.reponsesRestantes() <= 84u; }));
    QTest::qWait(300);
    EXPECT_EQ(b.dialogues.messages().size(), 16u);
    EXPECT_TRUE(contient(b.dialogues.messages().front(), "absent0.num"));
}
