#include "texts/ClesRapport.h"

#include <gtest/gtest.h>

// The report's own requests, from the engine's: the verdict of an agreement and the doubled défi get
// texts of their own; anything else passes unchanged.
TEST(ClesRapport, VerdictsAndDoubledChallenge) {
    struct Cas {
        const char* cle;
        const char* defi1;
        const char* defi2;
        const char* attendu;
    };
    const Cas cas[] = {
        {"VIE / EXP|18|1|03|1|19|il y a accord.", "", "", "VIE / EXP +|18|1|03|1"},
        {"VIE / INT|18|2|05|5|20|il y a d\xe9saccord.", "", "", "VIE / INT -|18|2|05|5"},
        {"VIE / REA|18|1|07|2|21|la relation est neutre.", "", "", "VIE / REA 0|18|1|07|2"},
        // A name without letters has no number to compare: the engine's text stays.
        {"VIE / EXP|18|5|03|0|19|", "", "", "VIE / EXP|18|5|03|0|19|"},
        {"DEFI 00<CR>", "5", "5", "DEFI DOUBLE|39|5<CR>"},
        {"DEFI 00", "5", "5", "DEFI DOUBLE|39|5"},
        {"DEFI 00<CR>", "", "", "DEFI 00<CR>"},
        {"DEFI 00<CR>", "3", "5", "DEFI 00<CR>"},
        {"DEFI 05<CR>", "5", "5", "DEFI 05<CR>"},
        {"NB VIE 07", "", "", "NB VIE 07"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(num::CleDuRapport(c.cle, c.defi1, c.defi2), c.attendu) << c.cle;
    EXPECT_EQ(num::ValeurDeCle("DEFI N2|40|7<CR>", "40"), "7");
    EXPECT_EQ(num::ValeurDeCle("VIE / EXP|18|11|03|5", "18"), "11");
    EXPECT_EQ(num::ValeurDeCle("VIE / EXP|18|11", "03"), "");
}
