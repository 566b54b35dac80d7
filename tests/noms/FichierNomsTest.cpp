/*
 * Tests the names file that sits beside a chart. Each written line is tab-separated: a kind
 * ("personne" or "société"), a name, then any given names. EcritFichierNoms and TexteNoms write
 * variants, and LitFichierNoms and LitTexteNoms read them back. A reading returns the variants
 * plus complet, ligne and raison; a bad line stops it, and the variants read before that line are
 * kept. Small helpers build person and company variants and move raw bytes to and from disk.
 */
#include "files/FichierNoms.h"
#include "tests/support/DisquePlein.h"
#include "tests/support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using num::LectureNoms;
using num::VarianteNom;

namespace {

// Given names fill v.prenoms in order, so an empty string keeps its slot and the names after it
// keep their positions.
VarianteNom personne(std::string nom, std::vector<std::string> prenoms = {}) {
    VarianteNom v;
    v.nom = std::move(nom);
    for (std::size_t k = 0; k < prenoms.size(); ++k)
        v.prenoms[k] = prenoms[k];
    return v;
}

// A company variant only sets the flag and the name, and leaves every given-name slot empty.
VarianteNom societe(std::string nom) {
    VarianteNom v;
    v.societe = true;
    v.nom = std::move(nom);
    return v;
}

void ecrit(const std::string& chemin, const std::string& octets) {
    // The temporary stream writes the bytes unchanged in binary mode, then flushes and closes at
    // the end of the statement.
    std::ofstream(chemin, std::ios::binary) << octets;
}

std::string lit(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    // Reads every byte as stored, with no line-end translation; a missing file gives an empty
    // string.
    return {std::istreambuf_iterator<char>(f), {}};
}

} // namespace

TEST(FichierNoms, RoundTripKeepsEveryVariantAsTyped) {
    const std::vector<VarianteNom> v = {
        personne("Bérard-Lemoine", {"Hélène", "Marie Anne"}),
        personne("L'Hôte", {"Jean-Baptiste", "", "Zoé"}), // a blank row inside the given names stays
        societe("Œuvres & Cœurs SA"),
        personne("Ærn", {"a", "b", "c", "d", "e", "f"}),
    };
    const std::string dossier = numtest::makeTempDir("noms");
    std::string erreur;
    ASSERT_TRUE(num::EcritFichierNoms(dossier + "MartinPL.noms", v, erreur)) << erreur;
    const std::string texte = lit(dossier + "MartinPL.noms");
    // find('\n') + 1 keeps the first line with its line end, so the test checks the separators and
    // that "Marie Anne" keeps its inner space.
    EXPECT_EQ(texte.substr(0, texte.find('\n') + 1), "personne\tBérard-Lemoine\tHélène\tMarie Anne\n");
    const LectureNoms l = num::LitFichierNoms(dossier + "MartinPL.noms");
    EXPECT_TRUE(l.complet) << l.raison;
    EXPECT_EQ(l.variantes, v);
}

TEST(FichierNoms, EmptyVariantsAndBlanksAreNotWritten) {
    // "  " is blank once trimmed and VarianteNom{} is empty, so both are dropped; " Dumas " and "
    // Éloi " are trimmed, and the blank given name " " disappears.
    const std::vector<VarianteNom> v = {personne("  "), personne(" Dumas ", {" Éloi ", " "}), VarianteNom{}};
    EXPECT_EQ(num::TexteNoms(v), "personne\tDumas\tÉloi\n");
    // A tab or a line end typed into a name cannot split its line.
    EXPECT_EQ(num::TexteNoms({personne("A\tB", {"C\nD"})}), "personne\tA B\tC D\n");
}

TEST(FichierNoms, BadTextIsReadAsFarAsItIsValid) {
    const std::string deux = "personne\tDumas\tÉloi\r\n\nsociété\tACME\n";
    // lues is the number of variants kept, ligne is the line where reading stopped (0 when the
    // whole text is valid), and raison is the expected message.
    struct Cas {
        const char* quoi;
        std::string texte;
        std::size_t lues;
        int ligne;
        std::string raison;
    };
    const std::string neuf = [] {
        std::string s;
        for (int i = 0; i < 9; ++i)
            s += "personne\tNom" + std::to_string(i) + "\n";
        return s;
    }();
    const std::vector<Cas> cas = {
        {"CR LF, a blank line and a byte-order mark", "\xEF\xBB\xBF" + deux, 2, 0, ""},
        {"latin-1 on line 4", deux + "personne\tB\xE9rard\n", 2, 4, "texte qui n'est pas en UTF-8"},
        {"a line too long", deux + "personne\t" + std::string(5000, 'A') + "\n", 2, 4, "ligne trop longue"},
        {"a name of 51 letters", deux + "personne\t" + std::string(51, 'A') + "\n", 2, 4,
         "nom de plus de 50 caractères"},
        {"more than eight", neuf, 8, 9, "plus de 8 variantes"},
        {"unknown kind", "personne\tA\nchat\tB\n", 1, 2,
         "« personne » ou « société » attendu en tête de ligne"},
        {"company with a given name", "société\tACME\tJean\n", 0, 1, "une société n'a qu'un nom"},
        {"seven given names", "personne\tA\t1\t2\t3\t4\t5\t6\t7\n", 0, 1, "un nom et six prénoms au plus"},
        {"a control character",
         "personne\tA\x01"
         "B\n",
         0, 1, "caractère de contrôle dans un nom"},
        {"binary garbage", std::string("\0\xFF\xFE\x01", 4), 0, 1, "texte qui n'est pas en UTF-8"},
    };
    for (const Cas& c : cas) {
        const LectureNoms l = num::LitTexteNoms(c.texte);
        EXPECT_EQ(l.variantes.size(), c.lues) << c.quoi;
        // complet must be true exactly when no stopping line is expected.
        EXPECT_EQ(l.complet, c.ligne == 0) << c.quoi;
        EXPECT_EQ(l.ligne, c.ligne) << c.quoi;
        EXPECT_EQ(l.raison, c.raison) << c.quoi;
    }
}

TEST(FichierNoms, OnlyRegularFilesAreRead) {
    const std::string dossier = numtest::makeTempDir("noms");
    // Missing: nothing yet, and nothing wrong.
    LectureNoms l = num::LitFichierNoms(dossier + "absent.noms");
    EXPECT_TRUE(l.complet);
    EXPECT_TRUE(l.variantes.empty());

    // A FIFO would block a plain open until a writer comes.
    ASSERT_EQ(::mkfifo((dossier + "tube.noms").c_str(), 0600), 0);
    l = num::LitFichierNoms(dossier + "tube.noms");
    EXPECT_FALSE(l.complet);
    EXPECT_EQ(l.raison, "ce n'est pas un fichier ordinaire");

    std::filesystem::create_directory(dossier + "dossier.noms");
    EXPECT_FALSE(num::LitFichierNoms(dossier + "dossier.noms").complet);

    // A huge file is not read whole: its first eight variants come, and the reading says it stopped.
    std::string gros;
    // Each chunk holds one valid line and many blank ones, repeated past 200 KiB; the test expects
    // the eighth variant to end the reading, which reports that it is incomplete.
    while (gros.size() < 200 * 1024)
        gros +=
            "personne\tDumas\tÉloi\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n";
    ecrit(dossier + "gros.noms", gros);
    l = num::LitFichierNoms(dossier + "gros.noms");
    EXPECT_EQ(l.variantes.size(), 8u);
    EXPECT_FALSE(l.complet);
}

TEST(FichierNoms, AFailedWriteLeavesTheOldFile) {
    const std::string dossier = numtest::makeTempDir("noms");
    std::string erreur;
    // The parent folder does not exist, so the write must fail and explain why.
    EXPECT_FALSE(num::EcritFichierNoms(dossier + "absent/A.noms", {personne("Nouveau")}, erreur));
    EXPECT_FALSE(erreur.empty());
    erreur.clear();

    // A folder closed to writing; root writes anywhere, so for root a full disk.
    numtest::DisquePlein disque;
    // Permission bits do not stop root, so for root the test fills a tmpfs and skips if that
    // cannot be mounted.
    const bool root = ::geteuid() == 0;
    if (root && !disque.monte()) GTEST_SKIP() << "monter un tmpfs demande d'être root";
    const std::string ici = root ? disque.dossier() : dossier;
    ecrit(ici + "A.noms", "personne\tAncien\n");
    if (root)
        disque.remplit();
    else
        ::chmod(ici.c_str(), 0500);
    const bool ok = num::EcritFichierNoms(ici + "A.noms", {personne("Nouveau")}, erreur);
    ::chmod(ici.c_str(), 0700);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(erreur.empty());
    // The earlier content must remain byte for byte.
    EXPECT_EQ(lit(ici + "A.noms"), "personne\tAncien\n");
}

TEST(FichierNoms, TheFileStandsBesideTheChart) {
    // An extension on the last component is replaced, even in capitals; a dot in a folder name, or
    // a leading dot as in ".cache", is not an extension, so ".noms" is appended instead.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"/d/MartinPL.num", "/d/MartinPL.noms"},
        {"/d.x/Martin", "/d.x/Martin.noms"},
        {"/d/.cache", "/d/.cache.noms"},
        {"Dupont.NUM", "Dupont.noms"},
    };
    for (const auto& [theme, noms] : cas)
        EXPECT_EQ(num::CheminNoms(theme), noms) << theme;
}
