// "numerologie rapport" run as a user runs it.
#include "calc/FicheTheme.h"
#include "files/CodecTheme.h"

#include "tests/rapport/Commande.h"
#include "tests/support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>

namespace {

// Result of one run of the command: its exit code, or -1 if it did not exit normally, and
// everything it wrote to standard error.
struct Appel {
    int code;
    std::string erreurs;
};

Appel lance(const std::string& arguments) {
    // A fresh temporary folder for each call keeps the error output of each run apart.
    const std::string erreurs = numtest::makeTempDir("err") + "stderr";
    // The program path and the error file are in single quotes; the arguments reach the shell as
    // written, so callers quote their own paths.
    const std::string commande =
        std::string("'" NUM_PROGRAM_DIR "numerologie' rapport ") + arguments + " 2>'" + erreurs + "'";
    const int etat = std::system(commande.c_str());
    std::stringstream s;
    s << std::ifstream(erreurs).rdbuf();
    // WIFEXITED separates a normal exit from a death by signal, which is reported as -1.
    return {WIFEXITED(etat) ? WEXITSTATUS(etat) : -1, s.str()};
}

// Builds a chart born 5 May 1985 with the reference date 15 June 2024; the default genre is a
// person, and num::GenreSociete gives a company.
num::FicheTheme personne(const char* nom, const char* prenom, int16_t genre = num::GenrePersonne) {
    num::FicheTheme f;
    f.Genre = genre;
    f.Noms[0] = nom;
    f.Noms[1] = prenom;
    f.JourNaiss = 5;
    f.MoisNaiss = 5;
    f.AnneeNaiss = 1985;
    f.JourRef = 15;
    f.MoisRef = 6;
    f.AnneeRef = 2024;
    return f;
}

TEST(CommandeRapport, WritesThePdfOrTheOdtAndRefusesWhatTheOtherCommandsRefuse) {
    const std::string d = numtest::makeTempDir("cli-rapport");
    // A minimal text base with only an _MP section, written as Textes.Rtf in the folder that
    // --dossier points to.
    const std::string base =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\plain _DEBUT\r\n"
        "_MP INTRO\r\nMois de |52 : |53\\par\r\n_FIN\r\n}\r\n";
    std::ofstream(d + "Textes.Rtf", std::ios::binary) << base;
    ASSERT_TRUE(num::EcritFichierTheme(d + "Martin.num", personne("MARTIN", "JEAN")));
    ASSERT_TRUE(num::EcritFichierTheme(d + "Durand.num", personne("DURAND", "ANNE")));
    ASSERT_TRUE(num::EcritFichierTheme(d + "Societe.num", personne("ACME", "", num::GenreSociete)));
    // Arguments shared by every run: the chart, --courte and the text folder; each case adds its
    // studies and its output.
    const std::string theme = "'" + d + "Martin.num' --courte --dossier '" + d + "'";

    EXPECT_EQ(lance(theme + " --etudes 3 --annee 2025 --mois 2 -o '" + d + "mois.pdf'").code, 0);
    std::ifstream pdf(d + "mois.pdf", std::ios::binary);
    std::string entete(5, '\0');
    pdf.read(entete.data(), 5);
    // Only the first bytes are checked: %PDF- marks a PDF, and PK marks the ZIP archive that an
    // ODT file is.
    EXPECT_EQ(entete, "%PDF-");
    EXPECT_EQ(lance(theme + " --etudes 5 --second '" + d + "Durand.num' -o '" + d + "entente.odt'").code, 0);
    std::ifstream odt(d + "entente.odt", std::ios::binary);
    std::string zip(2, '\0');
    odt.read(zip.data(), 2);
    EXPECT_EQ(zip, "PK");

    // The life line's years, as for the page command: birth to 90, or those asked for.
    auto lignesDeVie = [&](const std::string& options) {
        EXPECT_EQ(lance(theme + " --etudes 3" + options + " -o '" + d + "vie.pdf'").code, 0) << options;
        return rapporttest::pdftotext(d + "vie.pdf");
    };
    const std::string defaut = lignesDeVie("");
    EXPECT_NE(defaut.find("La ligne de vie"), std::string::npos);
    // Born in 1985, the default range ends 90 years later, in 2075.
    EXPECT_NE(defaut.find("2075"), std::string::npos) << "the 90th birthday";
    const std::string choisie = lignesDeVie(" --de 2000 --a 2030");
    // 2005 lies inside the chosen range 2000 to 2030, and 2075 lies outside it.
    EXPECT_NE(choisie.find("2005"), std::string::npos);
    EXPECT_EQ(choisie.find("2075"), std::string::npos);

    const std::string o = " -o '" + d + "refus.pdf'";
    // Exit code 2 marks arguments refused before any work and 1 a failure to write the output.
    // Each case's message must appear somewhere in standard error.
    const struct {
        std::string arguments;
        int code;
        std::string message;
    } refus[] = {
        {theme + " --etudes 0,2" + o, 2, "Études invalides"},
        {theme + " --etudes 5" + o, 2, "demande le second thème"},
        {theme + " --etudes 0 --second '" + d + "Durand.num'" + o, 2, "--second"},
        {theme + " --etudes 0 -o '" + d + "refus.rtf'", 2, "Format de sortie inconnu"},
        {theme + " --etudes 2 --mois 13" + o, 2, "Mois incorrect"},
        {"'" + d + "Societe.num' --courte --dossier '" + d + "' --etudes 0" + o, 2,
         "L'Interprétation n'existe que pour la saisie simplifiée. Elle n'existe pas pour les sociétés ou "
         "les "
         "personnes morales."},
        {"'" + d + "absent.num' --courte --dossier '" + d + "' --etudes 0" + o, 2, ""},
        {"'" + d + "Martin.num' --dossier '" + d + "' --etudes 0" + o, 2, "Numero.Rtf"}, // no full base
        {theme + " --etudes 0 --de 2030 --a 2000" + o, 2, "ne peut être antérieure"},
        {theme + " --etudes 0 --de 1900 --a 2100" + o, 2, "plus de 121 années"},
        {theme + " --etudes 0 --de 1900 --a 1950" + o, 2, "antérieure à la date de naissance (1985)"},
        {theme + " --etudes 0 --de x" + o, 2, "Année incorrecte"},
        {theme + " --etudes 3 -o '" + d + "absent/refus.pdf'", 1,
         "Écriture impossible : " + d + "absent/refus.pdf (fichier ou dossier introuvable)\n"},
    };
    for (const auto& r : refus) {
        const Appel a = lance(r.arguments);
        EXPECT_EQ(a.code, r.code) << r.arguments;
        // find on an empty message always succeeds, so the missing-chart case checks only the exit
        // code.
        EXPECT_NE(a.erreurs.find(r.message), std::string::npos) << a.erreurs;
    }
    // No refused run may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(d + "refus.pdf"));
    EXPECT_FALSE(std::filesystem::exists(d + "refus.rtf"));
}

} // namespace
