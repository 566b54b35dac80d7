/*
 * The tests check that the program's "texte" subcommand writes the same bytes as the
 * interpretation engine does for the window. A chart is saved to disk, and Interpret builds
 * Temp.RTF from it with silent dialogues. The command then writes its own file from that chart
 * with the matching options, and the two files are compared. Malformed requests must exit 2, and
 * an output path that is a folder must exit 1, with no file left behind.
 */
#include "files/CodecTheme.h"
#include "files/EtatAppli.h"
#include "platform/DialoguesSilencieux.h"
#include "texts/Interpret.h"
#include "texts/LecteurSections.h"

#include "tests/support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

std::string lis(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The helper returns the subcommand's exit code with stderr discarded, or -1 when the process did
// not exit normally.
int lance(const std::string& arguments) {
    const std::string commande =
        std::string("'" NUM_PROGRAM_DIR "numerologie' texte ") + arguments + " 2>/dev/null";
    const int etat = std::system(commande.c_str());
    return WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
}

// The base has only four sections and is written as Textes.Rtf alone, so only short studies can be
// built from it.
const char* const Base =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\plain _DEBUT\r\n"
    "_INTRO\r\nIntroduction\\par\r\n"
    "_PREVISION\r\nPour |T1 |JJ\\par\r\n"
    "_MP INTRO\r\nMois de |52 : |53\\par\r\n"
    "_END\r\nFin\\par\r\n"
    "_FIN\r\n}\r\n";

TEST(CommandeTexte, WritesWhatTheWindowWritesAndRefusesBadRequests) {
    const std::string d = numtest::makeTempDir("cli-texte");
    std::ofstream(d + "Textes.Rtf", std::ios::binary) << Base;
    num::FicheTheme f;
    f.Noms[0] = "MARTIN";
    f.Noms[1] = "JEAN";
    f.JourNaiss = 5;
    f.MoisNaiss = 5;
    f.AnneeNaiss = 1985;
    f.JourRef = 15;
    f.MoisRef = 6;
    f.AnneeRef = 2024;
    ASSERT_TRUE(num::EcritFichierTheme(d + "Martin.num", f));
    const std::string theme = "'" + d + "Martin.num'";

    // The window's document for the same chart and choices.
    num::EtatAppli etat;
    etat.DossierAppli = d;
    etat.EtudeCourte = 1;
    etat.ThemeCourant = f;
    plat::DialoguesSilencieux dialogues;
    num::LecteurSections lecteur;
    num::Interpret moteur(etat, dialogues, lecteur);
    moteur.InitListes();
    // Positions 3 and 4 of the choice string select the month and day studies. The command asks
    // for "4,3", in the other order, and must give identical bytes.
    ASSERT_EQ(moteur.CreeTexte("   11 "), num::Interpret::Resultat::Ecrit);
    const std::string attendu = lis(d + "Temp.RTF");
    // "|52" became "Juin 2024", from the reference month 6.
    ASSERT_NE(attendu.find("Mois de Juin 2024 : 6"), std::string::npos);

    EXPECT_EQ(lance(theme + " --etudes 4,3 --courte --dossier '" + d + "' -o '" + d + "sortie.rtf'"), 0);
    EXPECT_EQ(lis(d + "sortie.rtf"), attendu);

    // Malformed requests, a missing base, an unreadable chart: no output.
    const std::string o = " -o '" + d + "refus.rtf'";
    EXPECT_EQ(lance(theme + " --etudes 0,2 --courte --dossier '" + d + "'" + o), 2);
    EXPECT_EQ(lance(theme + " --etudes 6 --courte --dossier '" + d + "'" + o), 2);
    EXPECT_EQ(lance(theme + " --etudes 5 --courte --dossier '" + d + "'" + o), 2);
    // This full study needs Numero.Rtf, which the folder does not hold.
    EXPECT_EQ(lance(theme + " --etudes 0 --dossier '" + d + "'" + o), 2); // no Numero.Rtf
    EXPECT_EQ(lance("'" + d + "absent.num' --etudes 0 --courte --dossier '" + d + "'" + o), 2);
    EXPECT_EQ(lance("'" + d + "' --etudes 0 --courte --dossier '" + d + "'" + o), 2);         // a folder
    // Only this case, an output path that names a folder, exits with 1 instead of 2.
    EXPECT_EQ(lance(theme + " --etudes 3 --courte --dossier '" + d + "' -o '" + d + "'"), 1); // a folder
    EXPECT_FALSE(std::filesystem::exists(d + "refus.rtf"));
}

} // namespace
