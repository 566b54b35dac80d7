/*
 * Checks letter values, cp1252 name normalisation and conversion, the digit reductions and their
 * printed chains, Roman numerals, day keys, cycle ages, the anniversary cycle and the life path,
 * each against fixed tables of cases.
 */
#include "calc/Chaine.h"
#include "calc/Cp1252.h"
#include "calc/Lettres.h"
#include "calc/Reductions.h"

#include <gtest/gtest.h>

using namespace num;

TEST(Lettres, DigitsRanksAndVowels) {
    struct Cas {
        char lettre;
        int chiffre, rang;
        bool voyelle;
    };
    // The digit is the rank brought into 1..9 by (rank - 1) mod 9 + 1: J has rank 10 and gives 1,
    // Z has rank 26 and gives 8. Y counts as a vowel, and non-letters give 0 for both values.
    for (const Cas& c : {Cas{'A', 1, 1, true}, Cas{'I', 9, 9, true}, Cas{'J', 1, 10, false},
                         Cas{'R', 9, 18, false}, Cas{'S', 1, 19, false}, Cas{'Y', 7, 25, true},
                         Cas{'Z', 8, 26, false}, Cas{'-', 0, 0, false}, Cas{'5', 0, 0, false}}) {
        SCOPED_TRACE(c.lettre);
        EXPECT_EQ(ValeurLettre(c.lettre), c.chiffre);
        EXPECT_EQ(ValeurLettre(c.lettre, -1), c.rang);
        EXPECT_EQ(EstVoyelle(c.lettre), c.voyelle);
    }
}

TEST(Lettres, NormalisationFoldsCp1252Accents) {
    // "  élodie-Çà d'Ÿñs  " in cp1252
    EXPECT_EQ(NormaliseNom("  \xE9lodie-\xC7\xE0 d'\x9F\xF1s  "), "ELODIE-CA D'YNS");
    // Each accented capital folds to its base vowel.
    EXPECT_EQ(NormaliseNom(utf8VersCp1252("ÁÂÃÄÅ ÈÊË ÍÌÎÏ ÓÒÔÖÕ ÚÙÛÜ Ý")), "AAAAA EEE IIII OOOOO UUUU Y");
    // The ligatures are their two letters; letters outside the table (Ø) count for nothing.
    EXPECT_EQ(NormaliseNom(utf8VersCp1252("Lætitia Cœur ÆŒ")), "LAETITIA COEUR AEOE");
    // LettresDuNom also drops spaces, digits and unmapped letters, keeping only the letters.
    EXPECT_EQ(LettresDuNom(utf8VersCp1252("Œuvre Ærø 12")), "OEUVREAER");
    EXPECT_EQ(SommeLettres(LettresDuNom(utf8VersCp1252("Éç"))), 5 + 3);
    // A leading zero byte ends the name, so the letters after it are not read.
    EXPECT_EQ(LettresDuNom(std::string("\0ABC", 4)), "");
}

TEST(Cp1252, RoundTripAndUnmappable) {
    std::string tous;
    for (int o = 0; o < 256; ++o)
        tous += static_cast<char>(o);
    // Every byte from 0 to 255, including the 0x80..0x9F block, survives the trip to UTF-8 and
    // back.
    EXPECT_EQ(utf8VersCp1252(cp1252VersUtf8(tous)), tous);
    EXPECT_EQ(cp1252VersUtf8("L\xE9on \x80\x9C"), "Léon €œ");
    // Each character with no cp1252 byte becomes one '?'.
    EXPECT_EQ(utf8VersCp1252("日本 ŒŸ"), "?? \x8C\x9F");
    EXPECT_EQ(utf8VersCp1252("a\xC3"), "a?");         // cut sequence
    EXPECT_EQ(utf8VersCp1252("\xC0\xAF!"), "?!");     // overlong
    EXPECT_EQ(utf8VersCp1252("\xED\xA0\x80x"), "?x"); // surrogate
}

TEST(Reductions, Table) {
    struct Cas {
        int64_t n;
        int32_t limite, reduit, maitre;
    };
    // Reduit sums digits until the value is at most the limit. So 29 gives 11 then 2, and 1999
    // with limit 99 stops at 28. A limit of 0 still stops at a single digit, and negatives come
    // back unchanged. ReduitMaitre keeps 11 and 22, so 29 stops at 11, while 33 gives 6 and 99
    // gives 18 then 9.
    for (const Cas& c :
         {Cas{29, 9, 2, 11}, Cas{38, 9, 2, 11}, Cas{33, 9, 6, 6}, Cas{0, 9, 0, 0}, Cas{22, 22, 22, 22},
          Cas{99, 99, 99, 9}, Cas{1999, 99, 28, 1}, Cas{4, 0, 4, 4}, Cas{-47, 9, -47, -47}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Reduit(c.n, c.limite), c.reduit);
        EXPECT_EQ(ReduitMaitre(c.n), c.maitre);
    }
    // 3 + 1 + 1 + 2 + 1 + 9 + 9 + 9 = 35.
    EXPECT_EQ(SommeChiffres(31121999), 35);
    EXPECT_EQ(Reduit(7, 1), 7) << "a single digit above a small limit must not loop";
    EXPECT_EQ(FormeAnnee(2035), 28);
    EXPECT_EQ(FormeAnnee(1999), 28);
    EXPECT_EQ(FormeAnnee(2000), 20);
}

TEST(Reductions, PrintedChains) {
    using V = ValeurChaine;
    // Each step of the reduction is listed with two flags. In these cases only the master values
    // 11 and 22 carry the second flag, and passing true as the third argument clears it.
    EXPECT_EQ(ChaineReduction(29, 9).valeurs,
              (std::vector<V>{{29, false, false}, {11, true, true}, {2, true, false}}));
    EXPECT_EQ(ChaineReduction(7, 9).valeurs, (std::vector<V>{{7, true, false}}));
    EXPECT_EQ(ChaineReduction(22, 22).valeurs, (std::vector<V>{{22, true, true}}));
    // The anniversary cycles never underline.
    EXPECT_EQ(ChaineReduction(11, 9, true).valeurs, (std::vector<V>{{11, true, false}, {2, true, false}}));
    EXPECT_EQ(ChaineReduction(11, 9999).valeurs, (std::vector<V>{{11, true, true}}));
    EXPECT_EQ(ChaineReduction(5, 9, false, " =").separateur, " =");
}

TEST(Reductions, RomanKeysAndAges) {
    // Only 1 to 12 have a numeral; any other value gives an empty string.
    EXPECT_EQ(Romain(0), "");
    EXPECT_EQ(Romain(4), "IV");
    EXPECT_EQ(Romain(8), "VIII");
    EXPECT_EQ(Romain(12), "XII");
    EXPECT_EQ(Romain(13), "");
    EXPECT_EQ(Romain(-1), "");

    // A day or month outside the key table, such as 30 February, day 0 or month 13, gives 0.
    EXPECT_EQ(CleDuJour(1, 1), 9);
    EXPECT_EQ(CleDuJour(24, 1), 13); // "D"
    EXPECT_EQ(CleDuJour(29, 2), 7);
    EXPECT_EQ(CleDuJour(30, 2), 0); // beyond the row
    EXPECT_EQ(CleDuJour(31, 12), 4);
    EXPECT_EQ(CleDuJour(0, 5), 0);
    EXPECT_EQ(CleDuJour(5, 13), 0);

    EXPECT_EQ(AgesDesCycles(1), (AgesCycles{27, 54, 35, 44, 53}));
    // Master 11 takes the ages of 2, while 22 has its own; 0, 10 and 33 have none.
    EXPECT_EQ(AgesDesCycles(11), AgesDesCycles(2));
    EXPECT_EQ(AgesDesCycles(22), (AgesCycles{24, 60, 32, 41, 50}));
    EXPECT_EQ(AgesDesCycles(9), (AgesCycles{28, 55, 27, 36, 45}));
    EXPECT_FALSE(AgesDesCycles(0));
    EXPECT_FALSE(AgesDesCycles(10));
    EXPECT_FALSE(AgesDesCycles(33));
}

TEST(Reductions, CycleAnniversaire) {
    // t = 2024 + Reduit(1974, 99) = 2024 + 21 = 2045: 20 + Reduit(45, 9) = 29.
    EXPECT_EQ(CycleAnniversaire(1974, 2024), 29);
    // t = 1990 + 21 = 2011: 20 + 2 = 22.
    EXPECT_EQ(CycleAnniversaire(1974, 1990), 22);
    // t = 1980 + 10 (1900 -> 10) = 1990: digit sum 19, kept in 18..29.
    EXPECT_EQ(CycleAnniversaire(1900, 1980), 19);
    // t = 1901 + 11 (1910 -> 11) = 1912: 13 -> 22.
    EXPECT_EQ(CycleAnniversaire(1910, 1901), 22);
    // t = 1960 + 16 = 1976: 23.
    EXPECT_EQ(CycleAnniversaire(1960, 1960), 23);
    // t = 1899 + 36 (1899 -> 27) = 1926: 18.
    EXPECT_EQ(CycleAnniversaire(1899, 1899), 18);
    // t at or below 1900 is kept as it is.
    EXPECT_EQ(CycleAnniversaire(1000, 1800), 1801);
}

TEST(CheminDeVie, PublishedValuesAndChoice) {
    struct Cas {
        int16_t j, m, a;
        int32_t cv;
        int64_t brut;
        int32_t second;
    };
    // In each case cv is the reduction of the digit sum of brut, as 19041950 gives 29 then 11. The
    // third field is the digit sum of day + month + year, as 19 + 4 + 1950 = 1973 gives 20.
    for (const Cas& c : {Cas{12, 10, 1936, 5, 12101936, 23}, Cas{22, 11, 1992, 9, 22111992, 9},
                         Cas{20, 9, 1910, 22, 20091910, 22},
                         // 19/4/1950: the digits run together give 11, the plain sum 1973 gives 2.
                         Cas{19, 4, 1950, 11, 19041950, 20}}) {
        FicheTheme f;
        f.JourNaiss = c.j;
        f.MoisNaiss = c.m;
        f.AnneeNaiss = c.a;
        SCOPED_TRACE(c.j);
        EXPECT_EQ(CheminDeVie(f), (CheminVie{c.cv, c.brut, c.second}));
    }
    // A master path prints with its reduction after a slash; other values print alone.
    EXPECT_EQ(TexteCheminDeVie(11), "11/2");
    EXPECT_EQ(TexteCheminDeVie(22), "22/4");
    EXPECT_EQ(TexteCheminDeVie(7), "7");
}
