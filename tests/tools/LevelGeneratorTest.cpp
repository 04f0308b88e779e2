/*
 * Runs the whole generator on a tiny dictionary, affix file and corpus in a temporary folder, then
 * looks at the files it wrote or the error it threw. SetUp writes a working set of inputs before
 * each test; a test then overwrites a file, a path or a setting and calls runError, where an empty
 * string means success. Tests of failures also check that no output file was left behind.
 */
#include "LevelGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace wordtools;

namespace {

namespace fs = std::filesystem;

// A dictionary small enough to read: one main word, its sub-words, and traps that
// must not become targets (a plural-only noun, a verb, a proper noun, a blocked word,
// a noun the corpus never shows).
const char* const dictionaryText =
    "21\n"
    "грамматика/I\nмама/I\nрама/I\nгамма/I\nкарма/I\nмарка/I\nикра/I\nмрак/K\nрак/K\nмак/K\n"
    "кит/K\nмир/K\nакт/K\nритм/K\nтигр/K\nмагма/I\nмакги/O\nкатать/L\nРим/K\nмат/K\nгамак/K\n";
const char* const affixText =
    "SET UTF-8\n"
    "SFX I Y 2\nSFX I а ы а\nSFX I а у а\n"
    "SFX K Y 2\nSFX K 0 а .\nSFX K 0 ом .\n"
    "SFX O Y 1\nSFX O и ам и\n"
    "SFX L Y 1\nSFX L ть л ть\n";

class LevelGeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so tests of this fixture run in parallel
        // processes do not share files.
        dir_ = fs::temp_directory_path() /
               ("levelgen-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        write("ru.dic", dictionaryText);
        write("ru.aff", affixText);
        std::string corpus;
        // "гамак" is left out on purpose: it is in the dictionary, and a test below relies on the
        // corpus never showing it.
        for (const char* w : {"грамматика", "мама", "рама", "гамма", "карма", "марка", "икра", "мрак", "рак", "мак",
                              "кит", "мир", "акт", "ритм", "тигр", "магма", "макги", "мат"}) {
            corpus += std::string(w) + "\n";
        }
        write("corpus.txt", corpus);
        write("block.txt", "# test\nмат\n");
        write("held.txt", "магма\n");
        // A lone line break gives a list that exists but holds no words.
        write("listed.txt", "\n");
        write("not-required.txt", "\n");
        write("everyday.txt", "\n");
        // Filled by position, so the order must follow the fields of Inputs. A swapped pair of
        // paths would still compile.
        inputs_ = {path("ru.dic"),   path("ru.aff"),     path("corpus.txt"),   path("block.txt"),
                   path("held.txt"), path("listed.txt"), path("everyday.txt"), path("not-required.txt")};
        outputs_ = {path("android.txt"), path("ios.txt"), {}};
        // The tiny corpus gives no real scores: let every seen noun through, one level per set.
        settings_.minTargetCommonness.fill(-100);
        settings_.minTargetCommonnessWithManyForms.fill(-100);
        settings_.minMainCommonness = -100;
        settings_.minLevelsPerSet = 0;
        settings_.gentleLevels = 0;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    void write(const char* name, const std::string& text) const {
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }
    std::string firstLine() const {
        std::ifstream in(outputs_.android);
        std::string line;
        std::getline(in, line);
        return line;
    }
    // Only runtime_error becomes text; an exception of another type escapes and fails the test by
    // itself.
    std::string runError() {
        auto progress = Progress::silent();
        try {
            LevelGenerator::run(inputs_, outputs_, settings_, progress);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }
    bool anyOutputLeft() const {
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // Compares the start of the name, so a leftover with something added after "android"
            // or "ios" counts too.
            if (name.rfind("android", 0) == 0 || name.rfind("ios", 0) == 0) return true;
        }
        return false;
    }

    fs::path dir_;
    LevelGenerator::Inputs inputs_;
    LevelGenerator::Outputs outputs_;
    GeneratorSettings settings_;
};

TEST_F(LevelGeneratorTest, WritesOneLevelOfCommonNounTargets) {
    ASSERT_EQ(runError(), "");
    std::ifstream in(outputs_.android);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // Targets are ordered by length, then alphabetically. Missing are "мат" (blocked), "магма"
    // (held out), "гамак" (not in the corpus), "макги", "рим" and "катать". With no extra words
    // there is no second tab.
    EXPECT_EQ(line, "грамматика\tакт кит мак мир рак икра мама мрак рама ритм тигр гамма карма марка");
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_TRUE(fs::exists(outputs_.ios));
}

TEST_F(LevelGeneratorTest, MissingDictionaryNamesTheFileAndWritesNothing) {
    inputs_.dictionary = path("absent.dic");
    EXPECT_NE(runError().find("absent.dic: cannot read"), std::string::npos);
    EXPECT_FALSE(anyOutputLeft());
}

TEST_F(LevelGeneratorTest, MalformedDictionaryLineNamesFileAndLine) {
    write("ru.dic", "3\nмама/I\nрама/i\nгамма/I\n");
    EXPECT_NE(runError().find("ru.dic:3: malformed entry"), std::string::npos);
    EXPECT_FALSE(anyOutputLeft());
}

TEST_F(LevelGeneratorTest, UnreadableOrBadBlocklistNamesTheFile) {
    inputs_.blocklist = path("absent-block.txt");
    EXPECT_NE(runError().find("absent-block.txt: cannot read"), std::string::npos);
    // The second word is in Latin letters, though it looks much like the first.
    write("block.txt", "мат\nmat\n");
    inputs_.blocklist = path("block.txt");
    EXPECT_NE(runError().find("block.txt:2: not a Russian word"), std::string::npos);
    EXPECT_FALSE(anyOutputLeft());
}

TEST_F(LevelGeneratorTest, EverydayNounsAreTargetsWhateverTheirScoreButBlockedAndHeldOutWordsAreNot) {
    // No score is high enough: only listed nouns can be targets, the others seen in the
    // corpus are extra words. гамак is not in the corpus at all; мат is blocked and
    // магма held out, listed or not, so they are not even extra words.
    settings_.minTargetCommonness.fill(100);
    settings_.minTargetCommonnessWithManyForms.fill(100);
    // Of the five nouns listed below, three remain as targets once "мат" and "магма" drop out, so
    // the minimum has to come down to 3.
    settings_.minTargets = 3;
    write("everyday.txt", "# test\nкит\nмама\nгамак\nмат\nмагма\n");
    ASSERT_EQ(runError(), "");
    EXPECT_EQ(firstLine(), "грамматика\tкит мама гамак\tакт мак мир рак икра мрак рама ритм тигр гамма карма марка");
}

TEST_F(LevelGeneratorTest, NotRequiredWordsAreExtraWordsAndAHeldOutRootKeepsItsFamilyOut) {
    write("not-required.txt", "кит\n");
    // This replaces the file from SetUp, so "магма" must be listed again to stay held out. The
    // root "мар*" takes "марка" out of the level altogether, while "кит" only moves from the
    // targets to the extra words.
    write("held.txt", "магма\nмар*\n");
    ASSERT_EQ(runError(), "");
    EXPECT_EQ(firstLine(), "грамматика\tакт мак мир рак икра мама мрак рама ритм тигр гамма карма\tкит");
}

TEST_F(LevelGeneratorTest, BadEverydayListNamesFileAndLineAndWritesNothing) {
    // A null text means the file is not written, which leaves its path pointing at nothing.
    const struct {
        const char* file;
        const char* text;
        const char* error;
    } cases[] = {
        {"absent-everyday.txt", nullptr, "absent-everyday.txt: cannot read"},
        {"everyday.txt", "кит\nkit\n", "everyday.txt:2: not a Russian word: kit"},
        {"everyday.txt", "кит\n# verb\nкатать\n", "everyday.txt:3: not a noun lemma in the dictionary: катать"},
        {"everyday.txt", "макги\n", "everyday.txt:1: not a noun lemma in the dictionary: макги"},
        {"everyday.txt", "рим\n", "everyday.txt:1: not a noun lemma in the dictionary: рим"},
        {"everyday.txt", "кот\n", "everyday.txt:1: not a noun lemma in the dictionary: кот"},
    };
    for (const auto& c : cases) {
        if (c.text) write(c.file, c.text);
        inputs_.everydayNouns = path(c.file);
        EXPECT_NE(runError().find(c.error), std::string::npos) << c.error;
        EXPECT_FALSE(anyOutputLeft()) << c.error;
    }
}

TEST_F(LevelGeneratorTest, TooFewLevelsWritesNothing) {
    // The dictionary yields a single level, so this minimum cannot be met. The run fails after
    // levels were made, and even then no output may remain.
    settings_.minLevelsPerSet = 600;
    EXPECT_NE(runError().find("only 1 levels"), std::string::npos);
    EXPECT_FALSE(anyOutputLeft());
}

}  // namespace
