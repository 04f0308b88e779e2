/*
 * Follows level data from text to lookup: lines of a level file become word records, a record's
 * target string is split into a list, and a registry finds the cell for a word. Reading leaves the
 * split list empty until strToList is called. A faulty file makes reading throw, with a message
 * that starts with the path and, where a line is at fault, its number.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/level/ItemWord.h"
#include "game/state/LevelFile.h"
#include "game/state/words.h"
#include "tests/game/GameFixture.h"

using namespace wordgame;

namespace {

class LevelDataTest : public testing_support::GameFixture {
protected:
    std::string WriteLevels(const std::string& text) {
        std::string path = (folder.path() / "levels.txt").string();
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of this
        // statement, so the file is complete before a test reads it, and a later call replaces its
        // content.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(LevelDataTest, TargetListKeepsEveryPieceInOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // A trailing space gives an empty last piece here, though the level file reader refuses such a
    // line.
    const std::vector<Case> cases = {
        {"кот ток рот", {"кот", "ток", "рот"}},
        {"кот ток ", {"кот", "ток", ""}},
        {"кот", {"кот"}},
    };
    for (const auto& c : cases) {
        word record{"", c.text, {}, ""};
        record.strToList();
        EXPECT_EQ(record._words, c.expected) << c.text;
    }
}

const std::string kEmptyTarget = "an empty target word (a doubled, leading or trailing space)";

// Joins count copies of one short word with single spaces, so Targets(3) is "тт тт тт". It serves
// both sides of the limit: 1000 targets are accepted, 1001 are not.
std::string Targets(int count) {
    std::string text = "тт";
    for (int i = 1; i < count; ++i) text += " тт";
    return text;
}

TEST_F(LevelDataTest, LevelFileReadsRecordsAndNamesTheFaultyLine) {
    auto levels = LevelFile::Read(
        WriteLevels("грамматика\tмама рама\tикра гамма\nтеатр\tтетя\nтеатр\t" + Targets(1000) + "\n"));
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]._word, "грамматика");
    EXPECT_EQ(levels[0].strWords, "мама рама");
    EXPECT_TRUE(levels[0]._words.empty()) << "the target list is built only with the level";
    EXPECT_EQ(levels[0].ExtraWords(), (std::vector<std::string>{"икра", "гамма"}));
    EXPECT_TRUE(levels[1].ExtraWords().empty()) << "a line without extra words is a level without them";

    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Line numbers start at 1, and a file with no lines gets a message without one. The byte D1
    // opens a two-byte UTF-8 character, so the tab after it makes the text invalid.
    const std::vector<Case> cases = {
        {"no tab", "театр\tтетя\nслово только\n", ":2: no tab between the main word and the target words"},
        {"no main word", "\tтетя\n", ":1: no main word"},
        {"no targets", "театр\t\n", ":1: no target words"},
        {"invalid UTF-8", "теа\xD1\tтетя\n", ":1: invalid UTF-8"},
        {"empty extra words", "театр\tтетя\t\n", ":1: an empty extra words field"},
        {"doubled space", "театр\tтетя тест\nтеатр\tтетя  тест\n", ":2: " + kEmptyTarget},
        {"leading space", "театр\t тетя\n", ":1: " + kEmptyTarget},
        {"trailing space", "театр\tтетя \n", ":1: " + kEmptyTarget},
        {"too many targets", "театр\t" + Targets(1001) + "\n", ":1: more than 1000 target words"},
        {"line too long", "театр\t" + std::string(70000, 'a') + "\n", ":1: longer than 65536 bytes"},
        {"empty file", "", ": no levels"},
    };
    for (const auto& c : cases) {
        std::string path = WriteLevels(c.text);
        // Caught by hand because the whole message is compared, not just the exception type.
        try {
            LevelFile::Read(path);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), path + c.expected) << c.name;
        }
    }
    EXPECT_THROW(LevelFile::Read((folder.path() / "missing.txt").string()), std::runtime_error);
}

TEST_F(LevelDataTest, RegistryKeepsTheFirstCellAndMatchesExactly) {
    ItemWord& first = engine::GameObject::Create("a").AddComponent<ItemWord>();
    ItemWord& second = engine::GameObject::Create("b").AddComponent<ItemWord>();
    EXPECT_FALSE(words::AllWords);
    words::AddWord("кот", first);
    // A repeated word is logged and the first cell stays registered.
    words::AddWord("кот", second);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Debug, "Error: кот"));
    EXPECT_EQ(words::SearchWord("кот"), &first);
    // Neither another letter case nor the beginning of a word counts as a match.
    EXPECT_EQ(words::SearchWord("КОТ"), nullptr);
    EXPECT_EQ(words::SearchWord("ко"), nullptr);
    words::AllWords->erase("кот");
    EXPECT_EQ(words::SearchWord("кот"), nullptr);
}

}  // namespace
