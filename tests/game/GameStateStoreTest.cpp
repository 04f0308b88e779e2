/*
 * Checks how the static game state in main is loaded from PlayerPrefs, changed in memory and
 * written back. The tests put raw values under the keys or start with none, call into main, and
 * then compare getters, events and stored values. The tip counters have one key for the whole
 * game, while words, hints and word counts have the level number at the end of theirs. Values
 * raised by events are gathered in heard.
 */
#include <gtest/gtest.h>

#include "game/state/main.h"
#include "tests/game/GameFixture.h"

using engine::PlayerPrefs;
using wordgame::main;

namespace {

class GameStateStoreTest : public testing_support::GameFixture {
protected:
    std::vector<int> heard;
    // Heard is a static function with no object of its own, so it finds the running test through
    // this pointer, which SetUp points at the new fixture before the test body.
    static inline GameStateStoreTest* current = nullptr;
    static void Heard(int value) { current->heard.push_back(value); }

    void SetUp() override { current = this; }
};

TEST_F(GameStateStoreTest, FirstLaunchHasDefaultsAndWritesNothing) {
    main::load();
    EXPECT_EQ(main::getHelp(), 3);
    EXPECT_EQ(main::getToHelp(), 0);
    EXPECT_EQ(main::getOpenWords(), 0);
    EXPECT_EQ(main::level, 0);
    for (const char* key : {"help", "toHelp", "level", "words0", "help0", "openWords0"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(GameStateStoreTest, OpenWordsCountsFromTheStoredValue) {
    PlayerPrefs::SetInt("level", 5);
    main::load();
    main::openWords = 2;  // memory and store disagree: the store's count wins for the key
    main::OnChangeOpenWordsEvent.Add(&Heard);
    // The key openWords5 is missing and goes from 0 to 1, while memory goes from 2 to 3; the event
    // carries the memory count.
    main::OpenWordsIncrease();
    EXPECT_EQ(PlayerPrefs::GetInt("openWords5"), 1);
    EXPECT_EQ(heard, std::vector<int>{3});
    main::OpenWordsIncrease();
    EXPECT_EQ(PlayerPrefs::GetInt("openWords5"), 2);
    EXPECT_FALSE(main::isSave);
}

TEST_F(GameStateStoreTest, StoredWordsKeepTheirTrailingSpaceForm) {
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetString("words3", "мир сон ");
    main::load();
    // A stored word ends with a space, so splitting at spaces leaves an empty last piece. Saving
    // must not write that piece: with лес added the string becomes "мир сон лес ", with no doubled
    // space.
    EXPECT_EQ(*main::sWords, (std::vector<std::string>{"мир", "сон", ""}));

    main::add("words", "лес");
    main::add("words", "я");  // one letter: kept in memory, never stored
    main::save("words");
    EXPECT_EQ(PlayerPrefs::GetString("words3"), "мир сон лес ");
    EXPECT_FALSE(PlayerPrefs::HasKey("help3")) << "save(\"words\") writes only the found words";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Открыто слово: лес"));
}

TEST_F(GameStateStoreTest, SaveAllWritesBothListsAndOtherNamesWriteNothing) {
    main::load();
    main::add("help", "кот:о");
    main::add("words", "дом");
    main::add("other", "x");
    main::isSave = true;
    // An unknown name stores nothing but still clears isSave, so a cleared flag does not prove
    // that the lists were written.
    main::save("nothing");
    EXPECT_FALSE(main::isSave);
    EXPECT_FALSE(PlayerPrefs::HasKey("words0"));
    // Writes both lists although isSave is already false; the word added under "other" turns up in
    // neither key.
    main::save("all");
    EXPECT_EQ(PlayerPrefs::GetString("words0"), "дом ");
    EXPECT_EQ(PlayerPrefs::GetString("help0"), "кот:о ");
}

TEST_F(GameStateStoreTest, LoadRestoresSharedCountersAndKeepsAMissingWordCount) {
    PlayerPrefs::SetInt("numberOfWords0", 14);
    main::load();
    EXPECT_EQ(main::numberOfWords(), 14);

    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetInt("help", 7);
    PlayerPrefs::SetInt("toHelp", 4);
    PlayerPrefs::SetInt("openWords1", 2);
    main::OnChangeHelpEvent.Add(&Heard);
    main::OnChangeToHelpEvent.Add(&Heard);
    main::isSave = true;
    // Now reads level 1, which has no numberOfWords1, so the 14 from level 0 stays in memory. The
    // flag raised just before must be cleared by loading.
    main::load();
    EXPECT_EQ(main::numberOfWords(), 14) << "level 1 has no stored word count";
    EXPECT_EQ(main::getHelp(), 7);
    EXPECT_EQ(main::getToHelp(), 4);
    EXPECT_EQ(main::getOpenWords(), 2);
    EXPECT_EQ(heard, std::vector<int>{7}) << "only the tip count raises its event";
    EXPECT_FALSE(main::isSave);
}

TEST_F(GameStateStoreTest, StoredCountsOutsideTheirMeaningReadAsTheNearestOneWithAWarning) {
    // The pairs in stored are written before loading, and read is the getter whose result must
    // come out as expected.
    struct Case {
        std::vector<std::pair<std::string, int32_t>> stored;
        int32_t (*read)();
        int32_t expected;
        std::string warning;
    };
    // The upper limit of openWords is the level's own word count: with 13 words stored, 50 reads
    // as 13. The limit of toHelp is fixed at 6.
    const std::vector<Case> cases = {
        {{{"help", -5}}, &main::getHelp, 0, R"(Stored "help" is -5, outside 0 to 2147483647; read as 0)"},
        {{{"toHelp", -3}}, &main::getToHelp, 0, R"(Stored "toHelp" is -3)"},
        {{{"toHelp", 100}}, &main::getToHelp, 6, R"(Stored "toHelp" is 100, outside 0 to 6; read as 6)"},
        {{{"openWords0", -17}}, &main::getOpenWords, 0, R"(Stored "openWords0" is -17)"},
        {{{"numberOfWords0", 13}, {"openWords0", 50}}, &main::getOpenWords, 13,
         R"(Stored "openWords0" is 50, outside 0 to 13; read as 13)"},
        {{{"numberOfWords0", -2}}, &main::numberOfWords, 0, R"(Stored "numberOfWords0" is -2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        // Removes the previous case's keys; a leftover numberOfWords0 would change the limit for
        // openWords0.
        PlayerPrefs::DeleteAll();
        for (const auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
        log.Expect(engine::LogLevel::Warning, c.warning);
        main::load();
        EXPECT_EQ(c.read(), c.expected);
        // Counts by the common beginning of the messages, so a second warning about another key
        // fails the case too. Clearing the log afterwards lets the next case count from zero.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Stored "), 1);
        log.Clear();
    }
}

TEST_F(GameStateStoreTest, SettersWriteTheirKeysAndRaiseTheirEvents) {
    main::OnChangeHelpEvent.Add(&Heard);
    main::OnChangeToHelpEvent.Add(&Heard);
    // The setters store their keys at once, with no call to save, and both raise an event, whereas
    // loading raises only the one for help.
    main::setHelp(4);
    main::setToHelp(5);
    EXPECT_EQ(heard, (std::vector<int>{4, 5}));
    EXPECT_EQ(PlayerPrefs::GetInt("help"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("toHelp"), 5);
}

TEST_F(GameStateStoreTest, AddPanelCreatesTheListOnFirstUse) {
    // The list pointer is empty until the first panel is added, so code that reads it has to check
    // it first.
    EXPECT_FALSE(main::panels);
    main::AddPanel(engine::GameObject::Create("page"));
    ASSERT_TRUE(main::panels);
    EXPECT_EQ(main::panels->size(), 1u);
}

}  // namespace
