/*
 * The tests run the program's "section" subcommand as a child process and check its standard
 * output byte for byte against a small cp1252 base written into a temporary folder. They also
 * check its exit codes: 0 for a section found, 1 for an absent key, and 2 for a missing base or a
 * missing key argument.
 */
#include "tests/support/TempHome.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

struct Resultat {
    int code = -1;
    std::string sortie;
};

// The helper captures all of standard output through popen, with stderr discarded. The code stays
// -1 if the process cannot be started or does not exit normally.
Resultat lance(const std::string& arguments) {
    const std::string commande =
        std::string("'" NUM_PROGRAM_DIR "numerologie' section ") + arguments + " 2>/dev/null";
    Resultat r;
    FILE* f = popen(commande.c_str(), "r");
    if (!f) return r;
    char tampon[4096];
    for (std::size_t n; (n = std::fread(tampon, 1, sizeof tampon, f)) > 0;)
        r.sortie.append(tampon, n);
    const int etat = pclose(f);
    r.code = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
    return r;
}

TEST(CommandeSection, EcritLaSectionOctetPourOctet) {
    const std::string dossier = numtest::makeTempDir("cli");
    // The marker "_NOMBRE ÉTÉ" is written in cp1252, where É is \xC9.
    std::ofstream(dossier + "Base.RTF", std::ios::binary)
        << "{\\rtf1\\ansi\r\n\\pard _DEBUT\r\n_NOMBRE \xC9T\xC9\\par\r\nTexte \xE9t\xE9 "
           "|N\\par\r\n_FIN\r\n}\r\n";
    const std::string base = "'" + dossier + "Base.RTF'";

    // The UTF-8 key still finds the cp1252 marker. "|N" takes the value 7, and the output is the
    // section line with no CR LF after it.
    Resultat r = lance(base + " 'NOMBRE \xC3\x89T\xC3\x89|N|7'"); // the key as a UTF-8 terminal gives it
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie, "Texte \xE9t\xE9 7\\par");

    // "--entete" puts the base's header in front, up to "\pard ". "--fin" adds the closing
    // paragraph and brace. Without a value, "|N" is left as it is.
    r = lance(base + " 'NOMBRE \xC9T\xC9' --entete --fin");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie, "{\\rtf1\\ansi\r\n\\pard Texte \xE9t\xE9 |N\\par\\pard\\lang1033\\f1\\par}");

    r = lance(base + " ABSENT"); // a key the base does not hold is an answer of its own
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.sortie, "");

    EXPECT_EQ(lance("'" + dossier + "Absent.RTF' NOMBRE").code, 2);
    EXPECT_EQ(lance(base).code, 2);
}

} // namespace
