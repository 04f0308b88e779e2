#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

using namespace engine;

TEST(Utf8Test, CaseOfLatinAndCyrillicLetters) {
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
    EXPECT_EQ(SplitKeepingEmpty(" a  b ", ' '), (std::vector<std::string>{"", "a", "", "b", ""}));
}
