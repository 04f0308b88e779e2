/*
 * Tests the letter-count rule from the bottom up: first whether one word's letters fit in
 * another's, then the search over a word list, then the building of whole levels. The finder and
 * the builder report words as indexes into the list they were given, so the expected numbers
 * depend on the order of the literals.
 */
#include "CommonnessModel.h"
#include "LetterBag.h"
#include "LevelBuilder.h"
#include "SubAnagramFinder.h"
#include "WordPool.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include <algorithm>

using namespace wordtools;

namespace {

struct FitCase {
    const char* main;
    const char* word;
    bool fits;
};

class SubAnagramFits : public testing::TestWithParam<FitCase> {};

TEST_P(SubAnagramFits, OnlyWordsWithinTheMainWordsLetterCounts) {
    const auto& c = GetParam();
    const auto main = LetterBag::ofUtf8(c.main);
    const auto word = LetterBag::ofUtf8(c.word);
    // Both bags are optionals; the fatal assertion stops the case before an empty one is
    // dereferenced below.
    ASSERT_TRUE(main && word);
    EXPECT_EQ(main->contains(*word), c.fits) << c.word << " in " << c.main;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubAnagramFits,
    testing::Values(FitCase{"грамматика", "мама", true},  // two м, two а of three
                    FitCase{"грамматика", "гамма", true}, FitCase{"грамматика", "мамма", false},  // three м
                    FitCase{"грамматика", "мука", false},                                         // no у
                    FitCase{"антагонист", "тайга", false},                                        // й is not и
                    FitCase{"антагонист", "тиага", true},  // the same letters with и do fit
                    FitCase{"антагонист", "нота", true}, FitCase{"ёлочка", "елка", true},  // ё and е are one button
                    FitCase{"елочка", "ёлка", true}, FitCase{"стол", "стол", true}, FitCase{"стол", "столы", false}));

TEST(LetterBag, RefusesWhatIsNotARussianLetter) {
    EXPECT_FALSE(LetterBag::ofUtf8("стол1"));
    EXPECT_FALSE(LetterBag::ofUtf8("table"));
    // A lone lead byte whose continuation byte is absent: broken UTF-8 gives no bag, just as a
    // digit or a Latin letter does.
    EXPECT_FALSE(LetterBag::ofUtf8("\xD0"));
}

TEST(SubAnagramFinder, ReturnsEveryFittingWordInListOrder) {
    std::vector<LetterBag> words;
    for (const char* w : {"рама", "тайга", "мама", "гамма", "мамма", "кит"}) words.push_back(*LetterBag::ofUtf8(w));
    const SubAnagramFinder finder(words);
    // тайга (1) falls out for its й and мамма (4) for a third м; the rest keep their places in the
    // list.
    EXPECT_EQ(finder.find(*LetterBag::ofUtf8("грамматика")), (std::vector<int>{0, 2, 3, 5}));
}

// A lower-case noun with the same commonness for each word, so the words in the test differ by
// their letters alone. The text must be valid UTF-8, as the decoded value is used unchecked.
Noun commonNoun(const char* text) {
    Noun noun;
    noun.text = text;
    noun.word = *text::Utf8::Decode(text);
    noun.seenLower = true;
    noun.commonness = 10;
    return noun;
}

TEST(LevelBuilder, NeverMakesTheMainWordItsOwnTarget) {
    std::vector<Noun> nouns;
    for (const char* w : {"грамматика", "гамма", "мама", "рама", "тайга"}) nouns.push_back(commonNoun(w));
    GeneratorSettings settings;
    // Limits are loosened to 1 because the main word has just three targets here, of 5, 4 and 4
    // letters.
    settings.minTargets = 1;
    settings.minDistinctTargetLengths = 1;
    settings.maxLengthShare = 1;
    const Blocklist none = Blocklist::fromLines({});
    const std::unordered_set<std::string> noWords;
    const WordPool pool(nouns, {none, none, noWords, noWords}, settings);
    auto progress = Progress::silent();
    const auto levels = LevelBuilder(nouns, pool, settings).build(progress);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].main, 0);
    // Index 0, the main word, fits its own letters but must not appear; тайга (4) is absent
    // because й is not и.
    EXPECT_EQ(levels[0].targets, (std::vector<int>{1, 2, 3}));
}

}  // namespace
