/*
 * Runs the table generator named by NUM_GENERE_TABLE as a shell command on small text tables, each
 * written to a temporary folder, and treats a zero exit status as acceptance. Each case overwrites
 * the same input file, so no case's content can carry into the next.
 */
#include "tests/support/TempHome.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

// The build refuses a text table that breaks its rules rather than shipping it.
TEST(TableDesTextes, TheGeneratorRefusesABrokenTable) {
    // The first case must pass, which shows that CRLF line ends, a comment line, a blank line and
    // trailing spaces are tolerated.
    const struct {
        const char* contenu;
        bool accepte;
    } cas[] = {
        {"1001\tStellax\r\n# note\n\n1002\tNovalux  \n", true},
        {"1002\tNovalux\n1001\tStellax\n", false}, // not ascending
        {"1001\tStellax\n1001\tNovalux\n", false}, // twice
        {"1079\tHors bloc\n", false},              // between blocks
        {"1001\t\n", false},                       // empty text
        {"1001 Stellax\n", false},                 // no tab
        {"1001\t\xE9t\xE9\n", false},              // not UTF-8
        {"1001\tun\x01texte\n", false},            // control character
        {"", false},
    };
    const std::string dossier = numtest::makeTempDir("table");
    for (const auto& c : cas) {
        std::ofstream(dossier + "t.txt", std::ios::binary | std::ios::trunc) << c.contenu;
        const std::string commande =
            std::string(NUM_GENERE_TABLE) + " " + dossier + "t.txt " + dossier + "t.cpp 2>/dev/null";
        EXPECT_EQ(std::system(commande.c_str()) == 0, c.accepte) << c.contenu;
    }
    // The text length limit lies between 203 and 204 characters: 203 passes with its error output
    // shown, and one more character fails.
    std::string longue(203, 'x');
    std::ofstream(dossier + "t.txt", std::ios::binary | std::ios::trunc) << "4000\t" << longue << "\n";
    EXPECT_EQ(
        std::system((std::string(NUM_GENERE_TABLE) + " " + dossier + "t.txt " + dossier + "t.cpp").c_str()),
        0);
    std::ofstream(dossier + "t.txt", std::ios::binary | std::ios::trunc) << "4000\t" << longue << "x\n";
    EXPECT_NE(
        std::system((std::string(NUM_GENERE_TABLE) + " " + dossier + "t.txt " + dossier + "t.cpp 2>/dev/null")
                        .c_str()),
        0);
}
