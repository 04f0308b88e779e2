/*
 * Checks the UTF-8 helpers: case mapping, counting and splitting by character, validity, and
 * splitting at a separator.
 */
#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

using namespace engine;

TEST(Utf8Test, CaseOfLatinAndCyrillicLetters) {
    // Ё and ё stand apart from the other Russian letters in Unicode and lie further from each
    // other than other pairs, so one fixed offset for all letters would miss them.
    EXPECT_EQ(Utf8ToUpper("ёжик abc яЯ 1"), "ЁЖИК ABC ЯЯ 1");
    EXPECT_EQ(Utf8ToLower("ГРАММАТИКА Ёлка"), "грамматика ёлка");
    EXPECT_EQ(Utf8ToUpper("й"), "Й");
}

TEST(Utf8Test, LengthValidityAndSplitting) {
    EXPECT_EQ(Utf8Length("кот"), 3u);
    EXPECT_EQ(Utf8Characters("ёж"), (std::vector<std::string>{"ё", "ж"}));
    EXPECT_TRUE(IsValidUtf8("слово"));
    EXPECT_FALSE(IsValidUtf8("\xD0"));          // cut short
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a surrogate
    // Four spaces make five pieces: neighbouring separators and those at the ends give empty
    // strings.
    EXPECT_EQ(SplitKeepingEmpty(" a  b ", ' '), (std::vector<std::string>{"", "a", "", "b", ""}));
}

// Two-, three- and four-byte characters side by side: each counts once, splits
// whole and passes through case mapping unchanged.
TEST(Utf8Test, CharactersOfEveryLength) {
    struct Case {
        const char* text;
        std::vector<std::string> characters;
        const char* upper;
    };
    // In the last row only the a changes: é has a capital, but the mapping leaves it as it is.
    const std::vector<Case> cases = {
        {"ж—€", {"ж", "—", "€"}, "Ж—€"},
        {"ё😀я", {"ё", "😀", "я"}, "Ё😀Я"},
        {"a\u00e9\u20ac\U0001F600", {"a", "\u00e9", "\u20ac", "\U0001F600"}, "A\u00e9\u20ac\U0001F600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(IsValidUtf8(c.text));
        EXPECT_EQ(Utf8Length(c.text), c.characters.size());
        EXPECT_EQ(Utf8Characters(c.text), c.characters);
        EXPECT_EQ(Utf8ToUpper(c.text), c.upper);
        EXPECT_EQ(Utf8ToLower(c.upper), Utf8ToLower(c.text));
    }
    // Three- and four-byte forms; the two-byte ones are in the test above.
    for (const char* broken : {"\xE2\x82", "\xF0\x9F\x98", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(IsValidUtf8(broken)) << "cut short, overlong or beyond U+10FFFF";
}
