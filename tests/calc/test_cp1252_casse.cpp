#include "calc/Cp1252.h"

#include <gtest/gtest.h>

using namespace num;

// Accented letters change case by their own rules in cp1252 (š œ ž ÿ live in 0x80..0x9F); the bytes
// with no other case (ß ÷ ×, digits, the undefined five) stay as they are.
TEST(Cp1252, CaseOfEveryKindOfLetter) {
    const struct {
        unsigned char minuscule, majuscule;
    } paires[] = {{'a', 'A'},   {'z', 'Z'},   {0xE0, 0xC0}, {0xE9, 0xC9}, {0xFE, 0xDE},
                  {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
    for (const auto& p : paires) {
        EXPECT_EQ(static_cast<unsigned char>(MajusculeCp1252(static_cast<char>(p.minuscule))), p.majuscule)
            << int(p.minuscule);
        EXPECT_EQ(static_cast<unsigned char>(MinusculeCp1252(static_cast<char>(p.majuscule))), p.minuscule)
            << int(p.majuscule);
    }
    // ß ÷ × two undefined bytes, a digit, the underscore, µ
    for (const int o : {0xDF, 0xF7, 0xD7, 0x81, 0x9D, 0x31, 0x5F, 0xB5}) {
        EXPECT_EQ(static_cast<unsigned char>(MajusculeCp1252(static_cast<char>(o))), o) << o;
        EXPECT_EQ(static_cast<unsigned char>(MinusculeCp1252(static_cast<char>(o))), o) << o;
    }
    EXPECT_EQ(MajusculesCp1252("\x9C"
                               "uvre d'\xE9t\xE9 \xFF"),
              "\x8C"
              "UVRE D'\xC9T\xC9 \x9F");
}

TEST(Cp1252, RecognisesUtf8) {
    EXPECT_TRUE(EstUtf8(""));
    EXPECT_TRUE(EstUtf8("ASCII seul"));
    EXPECT_TRUE(EstUtf8("Hélène € 日本 😀"));
    EXPECT_FALSE(EstUtf8("H\xE9l\xE8ne")); // cp1252
    EXPECT_FALSE(EstUtf8("a\xC3"));        // cut sequence
    EXPECT_FALSE(EstUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(EstUtf8("\xED\xA0\x80")); // surrogate
}
