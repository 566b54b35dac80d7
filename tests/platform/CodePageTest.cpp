/*
 * Tests conversion both ways between code-page byte strings and QString, including the bytes the
 * code page leaves undefined, an embedded NUL and characters it cannot encode.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using plat::CodePage;

TEST(CodePage, ConvertsBothWaysIncludingTheBytesTheCodePageLeavesUndefined) {
    const std::vector<std::pair<std::string, QString>> cas = {
        {"", QString()},
        {"Th\xE8me", QStringLiteral("Thème")},
        {"\xC9l\xE9onore \x80 \x9C\x8C \x85", QStringLiteral("Éléonore € œŒ …")},
        {"\x81\x8D\x8F\x90\x9D",
         QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)},
        {std::string("a\0b", 3), QString(QChar('a')) + QChar(0) + QChar('b')},
    };
    // Each pair must convert both ways, so the conversion round-trips.
    for (const auto& [octets, texte] : cas) {
        EXPECT_EQ(CodePage::versQString(octets), texte) << octets;
        EXPECT_EQ(CodePage::depuisQString(texte), octets) << texte.toStdString();
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Each character outside the code page becomes one question mark, while é keeps its byte.
    EXPECT_EQ(CodePage::depuisQString(QStringLiteral("日本 é ☺")), "?? \xE9 ?");
}
