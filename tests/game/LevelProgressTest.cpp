/*
 * Checks what becomes of saved progress when the set of levels changes under it. Progress belongs
 * to a level's main word: Claim ties the two together, and Reconcile compares them with the
 * current set, leaving the keys alone or moving them under names that begin with "aside.". Where
 * no main word was recorded, the stored words and hints are checked against the level's own words
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/state/LevelProgress.h"
#include "game/state/PrefKeys.h"
#include "tests/game/GameFixture.h"

using namespace wordgame;
using engine::PlayerPrefs;

namespace {

class LevelProgressTest : public testing_support::GameFixture {
protected:
    // Writes progress straight into the keys, without recording a main word, so a test chooses
    // whether to call Claim first. Found words must each end with a space, because the open count
    // is the number of spaces: "мама икра " gives 2.
    static void Play(int32_t level, const std::string& found, const std::string& hints, int32_t targets) {
        PrefKeys::words(level).Set(found);
        PrefKeys::helpWords(level).Set(hints);
        PrefKeys::openWords(level).Set(int32_t(std::count(found.begin(), found.end(), ' ')));
        PrefKeys::numberOfWords(level).Set(targets);
    }
    static bool Kept(int32_t level) { return PrefKeys::words(level).Has() && PrefKeys::openWords(level).Has(); }
    // Looks for the main word too, since reconciling an unplayed level must not leave a record
    // behind.
    static bool Untouched(int32_t level) { return !PrefKeys::words(level).Has() && !PrefKeys::mainWord(level).Has(); }
};

// The position in the list is the level number, counted from 0, so the level that changes between
// the two versions is number 1 in the code.
const std::vector<word> kFirstVersion = {
    {"театр", "тетя тара", {}, ""}, {"грамматика", "мама рама гамма", {}, "икра"}, {"слово", "лов", {}, ""}};
const std::vector<word> kSecondVersion = {
    {"театр", "тетя тара", {}, ""}, {"программа", "рама гамма марка", {}, ""}, {"слово", "лов", {}, ""}};

// Two versions of a small set: level 2 gets another main word, the others stay.
TEST_F(LevelProgressTest, ANewMainWordSetsTheLevelsProgressAsideAndTheOthersKeepTheirs) {
    LevelProgress::Reconcile(kFirstVersion);
    for (int32_t level = 0; level < 3; ++level) EXPECT_TRUE(Untouched(level)) << "no progress, nothing recorded";
    LevelProgress::Claim(0, "театр");
    Play(0, "тетя ", "", 2);
    LevelProgress::Claim(1, "грамматика");
    Play(1, "мама икра ", "рама:р ", 3);
    // Play does not write the extra words, so they are stored separately to see them move with the
    // rest.
    PrefKeys::extraWords(1).Set("икра ");

    LevelProgress::Reconcile(kFirstVersion);
    EXPECT_TRUE(Kept(0));
    EXPECT_TRUE(Kept(1)) << "the same set changes nothing";

    LevelProgress::Reconcile(kSecondVersion);
    EXPECT_TRUE(Kept(0));
    EXPECT_EQ(PrefKeys::words(0).Get(), "тетя ");
    EXPECT_FALSE(PrefKeys::words(1).Has());
    EXPECT_FALSE(PrefKeys::helpWords(1).Has());
    EXPECT_FALSE(PrefKeys::openWords(1).Has()) << "the menu shows the new level unplayed";
    EXPECT_FALSE(PrefKeys::numberOfWords(1).Has());
    // The name is built from the old main word and the old key, so the progress no longer sits
    // where the new level reads its own.
    EXPECT_EQ(PlayerPrefs::GetString("aside.грамматика.words1"), "мама икра ") << "kept, not lost";
    EXPECT_EQ(PlayerPrefs::GetString("aside.грамматика.help1"), "рама:р ");
    EXPECT_EQ(PlayerPrefs::GetInt("aside.грамматика.numberOfWords1"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("aside.грамматика.extra1"), "икра ") << "extra words go with the rest";
    EXPECT_EQ(PrefKeys::mainWord(1).Get(), "программа");
}

// Saves from before main words were recorded: the stored words decide.
TEST_F(LevelProgressTest, UnrecordedProgressStaysOnlyWhenItFitsTheLevel) {
    struct Case {
        const char* name;
        std::string found;
        std::string hints;
        int32_t targets;
        bool kept;
    };
    // Level 1 has the targets мама, рама and гамма and the extra word икра. So "мама икра " fits,
    // while кот, found or in a hint, fits neither list and sends the progress aside.
    const std::vector<Case> cases = {
        {"targets and an extra word", "мама икра ", "гамма:г ", 3, true},
        {"nothing found yet", "", "", 3, true},
        {"a word the level lacks", "мама кот ", "", 3, false},
        {"a hint on another word", "мама ", "кот:к ", 3, false},
    };
    for (const auto& c : cases) {
        // Also removes the main word recorded by the previous case, which would otherwise decide
        // this one in place of the stored words.
        PlayerPrefs::DeleteAll();
        Play(1, c.found, c.hints, c.targets);
        LevelProgress::Reconcile(kFirstVersion);
        EXPECT_EQ(Kept(1), c.kept) << c.name;
        // With no recorded main word to name it by, progress set aside goes under the level
        // number.
        EXPECT_EQ(PlayerPrefs::HasKey("aside.level1.words1"), !c.kept) << c.name;
        EXPECT_EQ(PrefKeys::mainWord(1).Get(), "грамматика") << c.name;
    }
}

}  // namespace
