/*
 * Pins down the text helpers: case mapping, strict UTF-8 decoding, splitting into characters, and
 * the folding and indexing of Russian letters. Invalid input is handled in two ways: case mapping
 * passes a broken byte through, while decoding and folding return no value.
 */
#include <gtest/gtest.h>

#include "text/RussianLetters.h"
#include "text/Split.h"
#include "text/Utf8.h"

using text::RussianLetters;
using text::Utf8;

TEST(Utf8Test, CaseOfLatinAndCyrillicLetters) {
    EXPECT_EQ(Utf8::ToUpper("ёжик abc яЯ 1"), "ЁЖИК ABC ЯЯ 1");
    EXPECT_EQ(Utf8::ToLower("ГРАММАТИКА Ёлка"), "грамматика ёлка");
    EXPECT_EQ(Utf8::ToUpper("й"), "Й");
    EXPECT_EQ(Utf8::ToUpper("а\xD0"), "А\xD0") << "a broken byte is kept as it is";
}

TEST(Utf8Test, StrictDecodingAndCounting) {
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // The overlong case writes a slash in two bytes, the surrogate would decode to U+D800, and the
    // last but one to U+110000, just past the limit.
    const std::vector<Case> cases = {
        {"Russian", "слово", true},
        {"empty", "", true},
        {"cut short", "\xD0", false},
        {"overlong", "\xC0\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        {"stray continuation", "\x80", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::IsValid(c.text), c.valid) << c.name;
        // Decode must agree with IsValid on every case; the empty string is valid and decodes to
        // an empty value, not to none.
        EXPECT_EQ(Utf8::Decode(c.text).has_value(), c.valid) << c.name;
    }
    EXPECT_EQ(Utf8::Encode(*Utf8::Decode("ёж 😀")), "ёж 😀");
    // Length counts characters, not bytes: these three letters take six bytes.
    EXPECT_EQ(Utf8::Length("кот"), 3u);
    EXPECT_EQ(Utf8::Characters("ёж"), (std::vector<std::string>{"ё", "ж"}));
    EXPECT_EQ(text::Split::KeepingEmpty(" a  b ", ' '), (std::vector<std::string>{"", "a", "", "b", ""}));
}

TEST(RussianLettersTest, FoldsCapitalsAndYoButNeverShortI) {
    EXPECT_EQ(RussianLetters::FoldUtf8("Ёлка"), "елка");
    EXPECT_EQ(RussianLetters::FoldUtf8("ЙОД"), "йод");
    EXPECT_EQ(RussianLetters::FoldUtf8("\xD0"), std::nullopt);
    EXPECT_EQ(RussianLetters::Index(U'а'), 0);
    // ё shares the index of е, so it takes no place of its own between а at 0 and я at kCount - 1.
    EXPECT_EQ(RussianLetters::Index(U'ё'), RussianLetters::Index(U'е'));
    EXPECT_EQ(RussianLetters::Index(U'я'), RussianLetters::kCount - 1);
    EXPECT_EQ(RussianLetters::Index(U'z'), -1);
    EXPECT_TRUE(RussianLetters::IsFoldedWord(U"йод"));
    // A folded word can no longer hold ё, must not be empty, and has no hyphen.
    EXPECT_FALSE(RussianLetters::IsFoldedWord(U"ёж"));
    EXPECT_FALSE(RussianLetters::IsFoldedWord(U""));
    EXPECT_FALSE(RussianLetters::IsFoldedWord(U"кот-ток"));
}

// Two-, three- and four-byte characters side by side: each counts once, splits
// whole and passes through case mapping unchanged.
TEST(Utf8Test, CharactersOfEveryLength) {
    struct Case {
        const char* text;
        std::vector<std::string> characters;
        const char* upper;
    };
    // é is a letter with a capital, yet it stays as it is in the upper-case text.
    const std::vector<Case> cases = {
        {"ж—€", {"ж", "—", "€"}, "Ж—€"},
        {"ё😀я", {"ё", "😀", "я"}, "Ё😀Я"},
        {"a\u00e9\u20ac\U0001F600", {"a", "\u00e9", "\u20ac", "\U0001F600"}, "A\u00e9\u20ac\U0001F600"},
        {"\u0800ж\uFFFD", {"\u0800", "ж", "\uFFFD"}, "\u0800Ж\uFFFD"},  // the ends of the three-byte range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(Utf8::IsValid(c.text));
        EXPECT_EQ(Utf8::Length(c.text), c.characters.size());
        EXPECT_EQ(Utf8::Characters(c.text), c.characters);
        EXPECT_EQ(Utf8::ToUpper(c.text), c.upper);
        EXPECT_EQ(Utf8::ToLower(c.upper), Utf8::ToLower(c.text));
    }
    // The first two are € and an emoji without their last byte. E0 9F BF would give U+07FF, which
    // fits in two bytes, and F0 8F BF BF would give U+FFFF, which fits in three.
    for (const char* broken : {"\xE2\x82", "\xF0\x9F\x98", "\xE0\x80\xAF", "\xE0\x9F\xBF", "\xF0\x80\x80\xAF",
                               "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(Utf8::IsValid(broken)) << "cut short, overlong or beyond U+10FFFF";
}
