/*
 * Checks the basic component types. Guid parses text with or without braces and writes the braced
 * uppercase form. ChaineB holds a length-counted UTF-16 string that can contain NULs. versUtf16
 * and versUtf8 convert between encodings and replace broken input with U+FFFD. Variant converts
 * between integer and string types, reporting overflow and incompatible types, and owns its string
 * through copies and moves.
 */
#include "platform/composants/Chaine.h"
#include "platform/composants/Guid.h"
#include "platform/composants/Variant.h"

#include <gtest/gtest.h>

using namespace comp;

TEST(Guid, ReadsBothFormsAndWritesTheRegistryForm) {
    // Lowercase text without braces is accepted, and texte() writes it back uppercase inside
    // braces; that form parses to an equal Guid.
    const auto g = Guid::lire("e7844454-7129-11d5-aa7e-0080c864d29b");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->texte(), "{E7844454-7129-11D5-AA7E-0080C864D29B}");
    EXPECT_EQ(Guid::lire(g->texte()), g);
    // donnees1 holds the first eight hex digits as a 32-bit number, and donnees4[7] holds the last
    // byte, 9B.
    EXPECT_EQ(g->donnees1, 0xE7844454u);
    EXPECT_EQ(g->donnees4[7], 0x9B);
}

TEST(Guid, RefusesMalformedText) {
    // Refused: empty text, empty braces, a missing closing brace, one digit short, a wrong
    // separator, a non-hex digit, and one digit too many.
    for (const char* t : {"", "{}", "{E7844454-7129-11D5-AA7E-0080C864D29B",
                          "E7844454-7129-11D5-AA7E-0080C864D29", "E7844454x7129-11D5-AA7E-0080C864D29B",
                          "G7844454-7129-11D5-AA7E-0080C864D29B", "{E7844454-7129-11D5-AA7E-0080C864D29BB}"})
        EXPECT_FALSE(Guid::lire(t)) << t;
}

TEST(Chaine, KeepsItsLengthAndEmbeddedNulls) {
    // The explicit length of 11 keeps the embedded NUL, which a constructor taking only the
    // literal would stop at.
    const std::u16string texte(u"du |1\0au |2", 11);
    ChaineB c(allouerChaine(texte));
    EXPECT_EQ(longueurChaine(c.get()), 11u);
    EXPECT_EQ(c.vue(), texte);
    EXPECT_EQ(longueurChaine(nullptr), 0u);
    EXPECT_EQ(ChaineB().vue(), u"");
    *c.adresse() = allouerChaine(u"é");
    EXPECT_EQ(c.utf8(), "é");
}

TEST(Chaine, ConvertsBetweenUtf8AndUtf16) {
    EXPECT_EQ(versUtf16("Leçon n°1 𝄞"), u"Leçon n°1 𝄞");
    EXPECT_EQ(versUtf8(u"Leçon n°1 𝄞"), "Leçon n°1 𝄞");
    // Broken input never stops the conversion.
    EXPECT_EQ(versUtf16("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(versUtf16("\xE9t\xE9"), u"\uFFFDt\uFFFD");
    EXPECT_EQ(versUtf16("\xC0\xAF"), u"\uFFFD\uFFFD"); // overlong
    // A lone surrogate becomes EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(versUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

TEST(Variant, ConvertsArgumentsToTheDeclaredType) {
    struct Cas {
        Variant source;
        TypeVariant cible;
        HRes attendu;
        long long valeur;
    };
    // 16-bit targets accept -32768..32767, so both 70000 and -32769 overflow. true converts to -1
    // and an empty Variant to 0. Strings may carry surrounding spaces and a single sign; an empty
    // string, a double sign or trailing letters are incompatible, and too many digits overflow.
    const Cas cas[] = {
        {Variant(std::int16_t{1001}), TypeVariant::Entier32, Ok, 1001},
        {Variant(std::int32_t{4000}), TypeVariant::Entier32, Ok, 4000},
        {Variant(std::int32_t{-5}), TypeVariant::Entier16, Ok, -5},
        {Variant(std::int32_t{70000}), TypeVariant::Entier16, Debordement, 0},
        {Variant(std::int32_t{-32769}), TypeVariant::Entier16, Debordement, 0},
        {Variant(true), TypeVariant::Entier32, Ok, -1},
        {Variant(), TypeVariant::Entier32, Ok, 0},
        {Variant(std::u16string_view(u" 1274 ")), TypeVariant::Entier32, Ok, 1274},
        {Variant(std::u16string_view(u"12a")), TypeVariant::Entier32, TypeIncompatible, 0},
        {Variant(std::u16string_view(u"+-5")), TypeVariant::Entier32, TypeIncompatible, 0},
        {Variant(std::u16string_view(u"+5")), TypeVariant::Entier32, Ok, 5},
        {Variant(std::u16string_view(u"")), TypeVariant::Entier32, TypeIncompatible, 0},
        {Variant(std::u16string_view(u"99999999999")), TypeVariant::Entier32, Debordement, 0},
    };
    for (const Cas& c : cas) {
        Variant r;
        EXPECT_EQ(convertirVariant(c.source, c.cible, r), c.attendu);
        // When a conversion fails, the content of the result is not checked.
        if (c.attendu != Ok) continue;
        EXPECT_EQ(r.type(), c.cible);
        EXPECT_EQ(c.cible == TypeVariant::Entier16 ? r.entier16() : r.entier32(), c.valeur);
    }
    Variant texte;
    EXPECT_EQ(convertirVariant(Variant(std::int16_t{-12}), TypeVariant::Chaine, texte), Ok);
    EXPECT_EQ(texte.texte(), u"-12");
}

TEST(Variant, CopiesAndMovesOwnTheirString) {
    Variant a(std::u16string_view(u"Stellax"));
    Variant b = a;
    // A move leaves the source empty (Vide), while the copy made before it keeps its own string.
    Variant c = std::move(a);
    EXPECT_EQ(b.texte(), u"Stellax");
    EXPECT_EQ(c.texte(), u"Stellax");
    EXPECT_EQ(a.type(), TypeVariant::Vide);
    b = Variant(std::int32_t{7});
    EXPECT_EQ(b.entier32(), 7);
    c = c;
    EXPECT_EQ(c.texte(), u"Stellax");
}
