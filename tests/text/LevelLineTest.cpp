/*
 * Checks the text form of a level: main word, tab, targets parted by spaces, then optionally a tab
 * and extra words. Good lines must survive formatting and parsing in both directions, and broken
 * ones must throw with an exact reason.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "text/LevelLine.h"

using text::LevelLine;

namespace {

struct RoundTrip {
    std::string line;
    std::string main;
    std::vector<std::string> targets;
    std::vector<std::string> extras;
};

TEST(LevelLineTest, FormatAndParseAreInverse) {
    // The first case has no extras, and its line has no second tab: Format must leave the field
    // out, since Parse refuses an empty one.
    const std::vector<RoundTrip> cases = {
        {"кот\tток", "кот", {"ток"}, {}},
        {"театр\tтетя тара\tтетрадь", "театр", {"тетя", "тара"}, {"тетрадь"}},
        {"грамматика\tмама рама\tикра гамма", "грамматика", {"мама", "рама"}, {"икра", "гамма"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelLine::Format(c.main, c.targets, c.extras), c.line);
        const LevelLine parsed = LevelLine::Parse(c.line);
        EXPECT_EQ(parsed.main, c.main) << c.line;
        EXPECT_EQ(LevelLine::WordsOf(parsed.targets), c.targets) << c.line;
        EXPECT_EQ(LevelLine::ExtraWordsOf(parsed.extras), c.extras) << c.line;
        EXPECT_EQ(LevelLine::Format(parsed.main, LevelLine::WordsOf(parsed.targets), c.extras), c.line);
    }
}

TEST(LevelLineTest, RefusesBrokenLinesWithTheReason) {
    // Targets made of spaces alone count as none. In the last line the byte D1 opens a two-byte
    // character, but a tab follows it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"театр тетя", "no tab between the main word and the target words"},
        {"\tтетя", "no main word"},
        {"театр\t", "no target words"},
        {"театр\t  ", "no target words"},
        {"театр\tтетя\t", "an empty extra words field"},
        {"театр\tтетя\tтара\tтеатр", "more than three tab-separated fields"},
        {"теа\xD1\tтетя", "invalid UTF-8"},
    };
    for (const auto& [line, reason] : cases) {
        try {
            LevelLine::Parse(line);
            // Reached only when Parse did not throw.
            ADD_FAILURE() << line << ": accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), reason) << line;
        }
    }
}

TEST(LevelLineTest, KeepsSpacingAsWrittenForTheCallerToJudge) {
    const LevelLine parsed = LevelLine::Parse("кот\t ток  кто ");
    EXPECT_EQ(parsed.targets, " ток  кто ");
    // Splitting at each space turns the leading, doubled and trailing spaces into empty words, so
    // two words give five entries.
    EXPECT_EQ(LevelLine::WordsOf(parsed.targets), (std::vector<std::string>{"", "ток", "", "кто", ""}));
}

}  // namespace
