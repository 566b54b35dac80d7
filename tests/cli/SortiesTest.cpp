// Every output of the tool is written whole or not at all, "-o -" is the standard output, and inputs
// the tool cannot use are named.
#include "files/CodecTheme.h"
#include "tests/cli/Outil.h"
#include "tests/support/DisquePlein.h"
#include "tests/support/TempHome.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The sample chart kept in the source tree, used as input by most commands below.
const std::string Exemple = std::string(NUM_SOURCE_DIR) + "/data/dossier/Exemple.num";

// A minimal RTF text base with CRLF line endings, holding an _INTRO section whose text is
// "Introduction" and an _END section. Later tests count on "Introduction" reaching the document
// and on every other requested section being reported missing.
const char* const Base =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\pard\\plain _DEBUT\r\n"
    "_INTRO\r\nIntroduction\\par\r\n"
    "_END\r\nFin\\par\r\n"
    "_FIN\r\n}\r\n";

// A folder holding the short text base.
std::string dossierTextes() {
    // Each call makes a fresh folder; binary mode keeps the CRLF endings as written.
    const std::string d = numtest::makeTempDir("textes");
    std::ofstream(d + "Textes.Rtf", std::ios::binary) << Base;
    return d;
}

std::vector<std::string> texte(const std::string& dossier, const std::string& sortie) {
    return {"texte", Exemple, "--etudes", "0", "--courte", "--dossier", dossier, "-o", sortie};
}

// The commands that write a file, with how their document begins.
struct Commande {
    const char* nom;
    // Builds the command line from the text folder and the output path; lambdas without captures
    // convert to this pointer type.
    std::vector<std::string> (*arguments)(const std::string& dossier, const std::string& sortie);
    // The bytes the written document must begin with.
    std::string debut;
};

// Six writing commands; the order matters because the base test picks Commandes[4], the PDF
// report.
const Commande Commandes[] = {
    {"rtf", texte, "{\\rtf"},
    {"pdf",
     [](const std::string&, const std::string& s) -> std::vector<std::string> {
         return {"page", "natal", Exemple, "-o", s, "--format", "pdf"};
     },
     "%PDF"},
    {"svg",
     [](const std::string&, const std::string& s) -> std::vector<std::string> {
         return {"page", "annee", Exemple, "-o", s, "--format", "svg"};
     },
     "<?xml"},
    {"png",
     [](const std::string&, const std::string& s) -> std::vector<std::string> {
         return {"page", "mois", Exemple, "-o", s, "--format", "png"};
     },
     "\x89PNG"},
    {"rapport-pdf",
     [](const std::string& d, const std::string& s) -> std::vector<std::string> {
         return {"rapport", Exemple, "--etudes", "0", "--courte", "--dossier", d, "-o", s, "--format", "pdf"};
     },
     "%PDF"},
    {"rapport-odt",
     [](const std::string& d, const std::string& s) -> std::vector<std::string> {
         return {"rapport", Exemple, "--etudes", "0", "--courte", "--dossier", d, "-o", s, "--format", "odt"};
     },
     "PK"},
};

// Runs the tool with its standard output on a device (/dev/full); what it says goes to the result.
Resultat lanceVers(const std::vector<std::string>& args, const std::string& sortie) {
    const std::string erreurs = numtest::makeTempDir("cli") + "stderr";
    std::string ligne = "timeout -s KILL 60 " + clitest::guillemets(std::string(NUM_PROGRAM_DIR) + "numerologie");
    for (const auto& a : args)
        ligne += " " + clitest::guillemets(a);
    // Unlike lance, the redirect target is left unquoted so a device such as /dev/full can be
    // named. std::system leaves standard output uncaptured, and a run killed by a signal is not
    // WIFEXITED, so it gives -1.
    ligne += " >" + sortie + " 2>" + clitest::guillemets(erreurs);
    const int statut = std::system(ligne.c_str());
    Resultat r;
    r.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
    r.erreurs = numtest::contenuFichier(erreurs);
    return r;
}

} // namespace

TEST(Sorties, AFifoOrALinkAtTheNameIsReplacedAndDashIsTheStandardOutput) {
    const std::string textes = dossierTextes();
    for (const Commande& c : Commandes) {
        const std::string d = numtest::makeTempDir(c.nom);
        std::ofstream(d + "cible") << "à garder";
        // Opening a FIFO for writing blocks until a reader comes, so a tool that wrote through it
        // would hang until the timeout.
        ASSERT_EQ(::mkfifo((d + "tube").c_str(), 0600), 0);
        fs::create_symlink(d + "cible", d + "lien");
        for (const char* nom : {"tube", "lien"}) {
            const Resultat r = lance(c.arguments(textes, d + nom));
            ASSERT_EQ(r.code, 0) << c.nom << " " << nom << " : " << r.erreurs;
            // symlink_status does not follow links, so this proves the link itself was replaced by
            // a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d + nom))) << c.nom << " " << nom;
            EXPECT_TRUE(numtest::contenuFichier(d + nom).starts_with(c.debut)) << c.nom << " " << nom;
        }
        // Replacing the link must leave its target as it was.
        EXPECT_EQ(numtest::contenuFichier(d + "cible"), "à garder") << c.nom;

        const Resultat r = lance(c.arguments(textes, "-"));
        ASSERT_EQ(r.code, 0) << c.nom << " : " << r.erreurs;
        EXPECT_TRUE(r.sortie.starts_with(c.debut)) << c.nom;
        // A PDF or a picture carries the time of its making; the text is the same.
        if (c.debut == "{\\rtf") {
            EXPECT_EQ(r.sortie, numtest::contenuFichier(d + "tube"));
        }
        // "-" names standard output, so no file of that name may appear in the working folder.
        EXPECT_FALSE(fs::exists("-"));
    }
    // Without a file name, the page's format must be given.
    const Resultat r = lance({"page", "natal", Exemple, "-o", "-"});
    // With "-" there is no extension to take the format from, so the page refuses with exit 2.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.erreurs.find("--format"), std::string::npos) << r.erreurs;
}

TEST(Sorties, AFullDiskLeavesTheOldFileAndExitsOne) {
    numtest::DisquePlein disque;
    // Mounting the tmpfs needs root; otherwise the test is skipped.
    if (!disque.monte()) GTEST_SKIP() << "monter un tmpfs demande d'être root";
    const std::string textes = dossierTextes();
    for (const Commande& c : Commandes)
        std::ofstream(disque.dossier() + c.nom) << "ancien " << c.nom;
    // The old files are written before the disk is filled, so each has content to keep.
    disque.remplit();
    for (const Commande& c : Commandes) {
        const std::string sortie = disque.dossier() + c.nom;
        const Resultat r = lance(c.arguments(textes, sortie));
        EXPECT_EQ(r.code, 1) << c.nom;
        EXPECT_NE(r.erreurs.find("Écriture impossible : " + sortie + " (plus de place sur le disque)\n"),
                  std::string::npos)
            << r.erreurs;
        // A failed write leaves the previous file whole.
        EXPECT_EQ(numtest::contenuFichier(sortie), std::string("ancien ") + c.nom);
    }
    // The old files and the filler, no temporary left.
    EXPECT_EQ(std::distance(fs::directory_iterator(disque.dossier()), fs::directory_iterator()),
              std::ssize(Commandes) + 1);
}

TEST(Sorties, ABaseThatIsNoRtfTextBaseIsNamedAndNothingIsWritten) {
    struct Cas {
        const char* quoi;
        void (*prepare)(const std::string& base);
        const char* raison;
    };
    const Cas cas[] = {
        {"vide", [](const std::string& b) { std::ofstream(b, std::ios::binary); }, "fichier vide"},
        {"texte",
         [](const std::string& b) { std::ofstream(b, std::ios::binary) << "_INTRO\r\n\\par x\\pard\r\n"; },
         "ce n'est pas un texte RTF"},
        {"tube", [](const std::string& b) { ::mkfifo(b.c_str(), 0600); },
         "ce n'est pas un fichier ordinaire"},
        {"dossier", [](const std::string& b) { fs::create_directory(b); }, "c'est un dossier"},
        {"boucle", [](const std::string& b) { fs::create_symlink(b, b); }, "trop de liens symboliques"},
        {"illisible",
         [](const std::string& b) {
             std::ofstream(b, std::ios::binary) << Base;
             ::chmod(b.c_str(), 0);
         },
         "permission refusée"},
    };
    for (const Cas& c : cas) {
        // Root ignores the permission bits, so the unreadable case cannot fail for root.
        if (std::string(c.quoi) == "illisible" && ::geteuid() == 0) continue; // root reads it anyway
        const std::string d = numtest::makeTempDir(c.quoi);
        c.prepare(d + "Textes.Rtf");
        const Resultat r = lance(texte(d, d + "sortie.rtf"));
        EXPECT_EQ(r.code, 2) << c.quoi;
        // Each bad base exits 2 with its own reason, and no output file is started.
        EXPECT_EQ(r.erreurs, "Base de textes illisible : " + d + "Textes.Rtf (" + c.raison + ")\n") << c.quoi;
        EXPECT_FALSE(fs::exists(d + "sortie.rtf")) << c.quoi;
    }

    // A base that lacks sections still gives its document, and the count of what is missing; the
    // client report as the text.
    const Resultat r = lance(texte(dossierTextes(), "-"));
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.sortie.find("Introduction"), std::string::npos);
    const std::string manque = " sections demandées manquent dans les bases de textes ; leur place reste vide\n";
    const auto fin = r.erreurs.find(manque);
    ASSERT_NE(fin, std::string::npos) << r.erreurs;
    // compte holds the count of missing sections, which the PDF report must announce in the same
    // words.
    const std::string compte = r.erreurs.substr(0, fin);
    const Resultat rapport = lance(Commandes[4].arguments(dossierTextes(), "-"));
    EXPECT_EQ(rapport.code, 0);
    EXPECT_TRUE(rapport.sortie.starts_with("%PDF"));
    EXPECT_EQ(rapport.erreurs, compte + manque);
}

TEST(Sorties, EveryCommandAnswersHelpOnTheStandardOutput) {
    for (const char* commande : {"nombres", "noms", "page", "texte", "rapport", "section", "liste"})
        for (const char* aide : {"--help", "-h"}) {
            const Resultat r = lance({commande, aide});
            EXPECT_EQ(r.code, 0) << commande << " " << aide;
            // Help exits 0 on standard output with empty errors, for both -h and --help.
            EXPECT_TRUE(r.sortie.starts_with(std::string("Usage : numerologie ") + commande)) << r.sortie;
            EXPECT_EQ(r.erreurs, "") << commande;
        }
    // Among other arguments too.
    const Resultat r = lance({"page", "natal", Exemple, "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.sortie.starts_with("Usage : numerologie page"));
}

TEST(Sorties, AFullStandardOutputIsNamed) {
    const std::string d = dossierTextes();
    // A second copy of the base for the "section" command, which reads a base file directly.
    std::ofstream(d + "Base.RTF", std::ios::binary) << Base;
    const std::vector<std::string> commandes[] = {
        {"nombres", Exemple},
        {"liste", NUM_SOURCE_DIR "/data/dossier"},
        {"noms", "--naissance", "17/08/1975", "Dumas Éloi", "--dossier", d},
        {"section", d + "Base.RTF", "INTRO"},
        {"texte", Exemple, "--etudes", "0", "--courte", "--dossier", d, "-o", "-"},
        {"nombres", "--help"},
        {"--version"},
    };
    for (const auto& c : commandes) {
        // Every write to /dev/full fails for lack of space, so even help and --version must exit 1
        // and name the standard output.
        const Resultat r = lanceVers(c, "/dev/full");
        EXPECT_EQ(r.code, 1) << c[0];
        EXPECT_NE(r.erreurs.find("Écriture impossible : sortie standard (plus de place sur le disque)\n"),
                  std::string::npos)
            << c[0] << " : " << r.erreurs;
    }
}

TEST(Sorties, WhatIsNoChartFileIsNamedWithoutWaiting) {
    const std::string d = numtest::makeTempDir("pas-un-theme");
    // A FIFO opened for reading waits for a writer; the tool must reject it from its type alone.
    ASSERT_EQ(::mkfifo((d + "tube.num").c_str(), 0600), 0);
    fs::create_directory(d + "dossier.num");
    fs::create_symlink(d + "boucle.num", d + "boucle.num");
    const std::pair<std::string, std::string> cas[] = {
        {d + "tube.num", "ce n'est pas un fichier ordinaire"},
        {d + "dossier.num", "c'est un dossier"},
        {"/dev/zero", "ce n'est pas un fichier ordinaire"},
        {d + "boucle.num", "trop de liens symboliques"},
    };
    for (const auto& [chemin, raison] : cas) {
        const Resultat r = lance({"nombres", chemin});
        EXPECT_EQ(r.code, 2) << chemin;
        EXPECT_EQ(r.erreurs, "Fichier illisible : " + chemin + " (" + raison + ")\n");
    }
    // A missing chart gets "not found" rather than "unreadable".
    EXPECT_EQ(lance({"nombres", d + "absent.num"}).erreurs, "Fichier introuvable : " + d + "absent.num\n");
}

TEST(Sorties, ANameWithAControlCharacterIsNoValidChart) {
    const std::string d = dossierTextes();
    num::FicheTheme f;
    ASSERT_TRUE(num::LitFichierTheme(Exemple, f));
    struct Cas {
        std::size_t champ;
        const char* nom;
        const char* raison;
    };
    // The field index picks the name slot; the message names it (nom, prénom 1, prénom 2), and CR,
    // LF, tab and DEL all count as control characters.
    const Cas cas[] = {{0, "MAR\r\nTIN", "caractère de contrôle dans le nom"},
                       {1, "JE\tAN", "caractère de contrôle dans le prénom 1"},
                       {2, "PAUL\x7F", "caractère de contrôle dans le prénom 2"}};
    for (const Cas& c : cas) {
        num::FicheTheme g = f;
        g.Noms[c.champ] = c.nom;
        const std::string theme = d + "controle.num";
        // The codec writes these names unchanged, so the check happens when the chart is used, not
        // when it is written.
        ASSERT_TRUE(num::EcritFichierTheme(theme, g));
        const std::string attendu = theme + " n'est pas un thème numérologique valide : " + c.raison + "\n";
        const std::vector<std::string> commandes[] = {
            {"texte", theme, "--etudes", "0", "--courte", "--dossier", d, "-o", d + "x.rtf"},
            {"page", "natal", theme, "-o", d + "x.png"}};
        for (const auto& arguments : commandes) {
            const Resultat r = lance(arguments);
            EXPECT_EQ(r.code, 2) << arguments[0];
            EXPECT_EQ(r.erreurs, attendu);
        }
    }
    // Neither command leaves an output file behind.
    EXPECT_FALSE(fs::exists(d + "x.rtf") || fs::exists(d + "x.png"));
}
