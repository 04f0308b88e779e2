/*
 * Damages the store's files in chosen ways, reopens the store and checks what it keeps, what it
 * warns about and what it moves aside. Real damage, in the main file or in a complete journal
 * line, must give a warning and an aside copy with the original bytes. A last journal line without
 * its newline is the normal trace of a kill and must pass quietly. Most tests reopen the folder
 * once more, because a recovery that leaves bad files behind would show only then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "engine/prefs/PreferenceJournal.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/engine/PrefsValueProbe.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;
using testing_support::TempFolder;
using prefs_test::PrefsValueProbe;
using testing_support::LogCapture;

// One and the same line must name both paths, so that a reader of the log can find where the
// damaged file went.
bool WarnedNaming(const LogCapture& log, const fs::path& file, const fs::path& movedTo) {
    return std::any_of(log.lines().begin(), log.lines().end(), [&](const engine::LogLine& line) {
        return line.level == LogLevel::Warning && line.message.find(file.string()) != std::string::npos &&
               line.message.find(movedTo.string()) != std::string::npos;
    });
}

// The one file moved aside under "<name>.corrupt-YYYYMMDD-HHMMSS".
std::string OnlyAsideName(const TempFolder& folder, std::string_view name) {
    auto names = folder.NamesContaining(std::string(name) + ".corrupt-");
    EXPECT_EQ(names.size(), 1u);
    // The expectation above does not stop the function, so this keeps names[0] from being read out
    // of an empty list.
    if (names.empty()) return {};
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(prefs\.\w+\.corrupt-\d{8}-\d{6})"))) << names[0];
    return names[0];
}

struct CorruptFileCase {
    const char* name;
    std::string contents;
};

// Googletest calls this to print a parameter. Without it a failure would dump the contents, which
// run to 17 MiB in one case.
void PrintTo(const CorruptFileCase& c, std::ostream* out) { *out << c.name; }

class PreferenceStoreCorruptFileTest : public ::testing::TestWithParam<CorruptFileCase> {};

TEST_P(PreferenceStoreCorruptFileTest, IsMovedAsideWithAWarningAndTheStoreStartsFromDefaults) {
    TempFolder folder;
    {
        LogCapture quiet;
        PreferenceStore store(folder.path());
        // Not followed by a save, so the value exists in the journal alone and can outlive the
        // loss of the main file.
        store.SetInt("since the last save", 4);
    }
    folder.Write(PreferenceStore::kFileName, GetParam().contents);

    LogCapture log;
    // Registered before the store is opened, because the warning is logged while the constructor
    // runs.
    log.Expect(LogLevel::Warning, "is corrupt");
    PreferenceStore store(folder.path());

    const std::string aside = OnlyAsideName(folder, PreferenceStore::kFileName);
    EXPECT_TRUE(WarnedNaming(log, store.FilePath(), folder / aside));
    EXPECT_EQ(folder.Read(aside), GetParam().contents) << "the damaged file is kept as it was";
    // Opening moves the bad file away but writes no new one in its place; that waits for a save.
    EXPECT_FALSE(fs::exists(store.FilePath()));
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "since the last save", 4)) << "the journal still applies";
}

// Ends right before the values and leaves the outer object open, so each case that uses it
// supplies one more closing brace than its own values need.
const std::string kHeader = R"({"format": "wordgame-preferences", "version": 1, "values": )";

// Several cases sit just past a limit: 2147483648 is one more than the largest 32-bit int, 1e400
// is beyond the range of a double, and the byte 0xFF occurs nowhere in UTF-8. The oversized case
// is well-formed JSON, so its size alone must be what rejects it.
INSTANTIATE_TEST_SUITE_P(
    , PreferenceStoreCorruptFileTest,
    ::testing::Values(CorruptFileCase{"NotJson", R"({"format": "wordgame-pref)"},
                      CorruptFileCase{"Empty", ""},
                      CorruptFileCase{"NotAnObject", "[1, 2]"},
                      CorruptFileCase{"OtherFormat", R"({"format": "other", "version": 1, "values": {}})"},
                      CorruptFileCase{"NewerVersion",
                                      R"({"format": "wordgame-preferences", "version": 2, "values": {}})"},
                      CorruptFileCase{"NoValues", R"({"format": "wordgame-preferences", "version": 1})"},
                      CorruptFileCase{"UnknownKind", kHeader + R"({"level": {"double": 1.5}}})"},
                      CorruptFileCase{"TwoKinds", kHeader + R"({"level": {"int": 1, "bool": true}}})"},
                      CorruptFileCase{"IntOutOfRange", kHeader + R"({"level": {"int": 2147483648}}})"},
                      CorruptFileCase{"NumberBeyondDouble", kHeader + R"({"level": {"int": 1e400}}})"},
                      CorruptFileCase{"NestedTooDeep", kHeader + R"({"level": )" + std::string(50000, '[') +
                                                           std::string(50000, ']') + "}}"},
                      CorruptFileCase{"TooLarge", kHeader + R"({"level": {"string": ")" +
                                                      std::string(17 << 20, 'a') + "\"}}}"},
                      CorruptFileCase{"FloatNotText", kHeader + R"({"version": {"float": 2.7}}})"},
                      CorruptFileCase{"FloatTextWithJunk", kHeader + R"({"version": {"float": "2.7x"}}})"},
                      CorruptFileCase{"InvalidUtf8", kHeader + "{\"\xff\": {\"int\": 1}}}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStoreRecoveryTest, EachCorruptFileKeepsItsOwnAsideName) {
    TempFolder folder;
    LogCapture log;
    log.Expect(LogLevel::Warning, "is corrupt");
    // The aside name carries a time in whole seconds, and these three rounds can easily fall
    // within the same second. A name already taken must not be overwritten.
    for (int i = 0; i < 3; ++i) {
        folder.Write(PreferenceStore::kFileName, "damaged " + std::to_string(i));
        PreferenceStore store(folder.path());
    }
    std::vector<std::string> contents;
    for (const auto& name : folder.NamesContaining(".corrupt-")) contents.push_back(folder.Read(name));
    // The order in which the folder lists its names is not what is tested, so the contents are
    // sorted first.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"damaged 0", "damaged 1", "damaged 2"}));
}

// A journal of three records, after a save holding "saved".
std::string WriteJournalOfThree(const TempFolder& folder) {
    LogCapture quiet;
    PreferenceStore store(folder.path());
    store.SetInt("saved", 1);
    EXPECT_TRUE(store.Save());
    store.SetInt("j1", 1);
    store.SetInt("j2", 2);
    store.SetInt("j3", 3);
    return folder.Read(PreferenceStore::kJournalName);
}

std::size_t StartOfLine(const std::string& text, int line) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
    return start;
}

// Changes one payload byte of a line, leaving its checksum stale.
std::string FlipPayloadByte(std::string journal, int line) {
    // Offset 12 lies past the 8 checksum characters. The XOR flips one bit, so the byte surely
    // changes and the line keeps its length.
    journal[StartOfLine(journal, line) + 12] ^= 0x01;
    return journal;
}

// With `kept` at 1, "j1" must be 1 while "j2" and "j3" must be absent. "saved" is expected
// whatever happened to the journal, since it lives in the main file.
void ExpectJournalKeys(const PreferenceStore& store, int kept) {
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "saved", 1));
    for (int i = 1; i <= 3; ++i) {
        const std::string key = "j" + std::to_string(i);
        EXPECT_TRUE(PrefsValueProbe::Holds(store, key, i <= kept ? std::optional<engine::PreferenceValue>(i)
                                                                 : std::nullopt));
    }
}

struct JournalDamage {
    const char* name;
    std::function<std::string(std::string)> damage;
    // Counts from the start of the journal; reading stops at the first fault, so an intact record
    // behind it is not kept.
    int recordsKept;
};

void PrintTo(const JournalDamage& d, std::ostream* out) { *out << d.name; }

class PreferenceStoreCorruptJournalTest : public ::testing::TestWithParam<JournalDamage> {};

TEST_P(PreferenceStoreCorruptJournalTest, KeepsTheRecordsBeforeTheFaultAndMovesTheJournalAside) {
    TempFolder folder;
    const std::string damaged = GetParam().damage(WriteJournalOfThree(folder));
    folder.Write(PreferenceStore::kJournalName, damaged);

    LogCapture log;
    log.Expect(LogLevel::Warning, "is corrupt");
    {
        PreferenceStore store(folder.path());
        const std::string aside = OnlyAsideName(folder, PreferenceStore::kJournalName);
        EXPECT_TRUE(WarnedNaming(log, store.JournalPath(), folder / aside));
        // The aside copy holds the whole journal, including the records that were still applied.
        EXPECT_EQ(folder.Read(aside), damaged);
        ExpectJournalKeys(store, GetParam().recordsKept);
        // Goes to the journal started after the damaged one was moved away. The second opening
        // must find it there next to the records kept from the old one.
        store.SetInt("after", 5);
    }
    PreferenceStore reopened(folder.path());
    // The count covers both openings, so 1 means that the second gave no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "corrupt"), 1) << "the fresh journal is sound";
    ExpectJournalKeys(reopened, GetParam().recordsKept);
    EXPECT_TRUE(PrefsValueProbe::Holds(reopened, "after", 5));
}

INSTANTIATE_TEST_SUITE_P(
    , PreferenceStoreCorruptJournalTest,
    ::testing::Values(
        JournalDamage{"BadChecksumBeforeTheLastRecord", [](std::string j) { return FlipPayloadByte(j, 2); }, 1},
        JournalDamage{"FirstTwoRecordsRunTogether",
                      [](std::string j) { return j.erase(StartOfLine(j, 2) - 1, 1); }, 0},
        JournalDamage{"IntactLastRecordThatIsNoChange",
                      [](std::string j) { return j + engine::PreferenceJournal::Frame(R"({"rename": "j1"})"); }, 3},
        JournalDamage{"BlankLines", [](std::string) { return std::string("\n\n\n"); }, 0},
        // Whole lines are never what a kill leaves: only a missing newline is.
        JournalDamage{"BadChecksumOnTheLastLine", [](std::string j) { return FlipPayloadByte(j, 3); }, 2},
        JournalDamage{"NumberBeyondDoubleOnTheLastLine",
                      [](std::string j) {
                          // Valid as JSON text and correctly framed, but the number does not fit a
                          // double, so the fault shows up when the value is read.
                          return j + engine::PreferenceJournal::Frame(R"({"set": "j4", "value": {"int": 1e400}})");
                      },
                      3}),
    [](const auto& info) { return std::string(info.param.name); });

// What a kill in the middle of an append leaves: normal, so no warning.
class PreferenceStoreTornJournalTest : public ::testing::TestWithParam<JournalDamage> {};

// The new record must not be joined to the torn remainder, or it would be lost with it on the next
// opening. The second store proves that "after" stands on a line of its own.
TEST_P(PreferenceStoreTornJournalTest, IgnoresTheLastRecordQuietlyAndAppendsAfterTheIntactOnes) {
    TempFolder folder;
    folder.Write(PreferenceStore::kJournalName, GetParam().damage(WriteJournalOfThree(folder)));
    LogCapture log;
    {
        PreferenceStore store(folder.path());
        ExpectJournalKeys(store, GetParam().recordsKept);
        store.SetInt("after", 5);
    }
    PreferenceStore reopened(folder.path());
    ExpectJournalKeys(reopened, GetParam().recordsKept);
    EXPECT_TRUE(PrefsValueProbe::Holds(reopened, "after", 5));
    EXPECT_TRUE(folder.NamesContaining(".corrupt-").empty());
}

// Dropping 6 bytes takes the newline and the end of the third record; the other case leaves just
// its 8 checksum characters. Both keep 2 records.
INSTANTIATE_TEST_SUITE_P(
    , PreferenceStoreTornJournalTest,
    ::testing::Values(JournalDamage{"CutShort", [](std::string j) { return j.substr(0, j.size() - 6); }, 2},
                      JournalDamage{"OnlyTheChecksumWritten",
                                    [](std::string j) { return j.substr(0, StartOfLine(j, 3) + 8); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A link planted under one of the store's names is never followed: its target
// keeps its bytes, and the store works on files of its own.
struct PlantedLink {
    const char* name;
    bool movedAside;  // a link where a data file belongs is damage; one at the temp name is just replaced
};

void PrintTo(const PlantedLink& c, std::ostream* out) { *out << c.name; }

class PreferenceStoreLinkTest : public ::testing::TestWithParam<PlantedLink> {};

TEST_P(PreferenceStoreLinkTest, IsNeitherReadNorWrittenThrough) {
    TempFolder folder, outside;
    // A sound, empty preferences file: if the link were followed, the store would accept it
    // without complaint, so the warning shows that the link itself was refused.
    const std::string target = R"({"format": "wordgame-preferences", "version": 1, "values": {}})";
    outside.Write("target", target);
    fs::create_symlink(outside / "target", folder / GetParam().name);

    LogCapture log;
    if (GetParam().movedAside) log.Expect(LogLevel::Warning, "a symbolic link, not followed");
    {
        PreferenceStore store(folder.path());
        store.SetInt("level", 7);
        // The save uses the temp name and the main file, and the change after it uses the journal,
        // so all three planted names come into play.
        ASSERT_TRUE(store.Save());
        store.SetInt("after the save", 8);
    }
    PreferenceStore reopened(folder.path());
    EXPECT_TRUE(PrefsValueProbe::Holds(reopened, "level", 7));
    EXPECT_TRUE(PrefsValueProbe::Holds(reopened, "after the save", 8));
    EXPECT_EQ(outside.Read("target"), target);
    // A link at the temp name leaves no aside copy, while one in place of a data file leaves
    // exactly one.
    EXPECT_EQ(folder.NamesContaining(".corrupt-").size(), GetParam().movedAside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(, PreferenceStoreLinkTest,
                         ::testing::Values(PlantedLink{"prefs.json", true}, PlantedLink{"prefs.journal", true},
                                           PlantedLink{"prefs.json.tmp", false}),
                         [](const auto& info) {
                             // Googletest accepts letters, digits and underscores in a test name,
                             // so "prefs.json.tmp" becomes "prefs_json_tmp".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(PreferenceStoreRecoveryTest, SaveThatCannotWriteKeepsTheValuesAndTheJournal) {
    TempFolder folder;
    LogCapture log;
    {
        PreferenceStore store(folder.path());
        store.SetInt("level", 5);
        // A folder where the temp file goes stops the write, even for root.
        fs::create_directory(folder / "prefs.json.tmp");
        log.Expect(LogLevel::Error, "Cannot save preferences to " + store.FilePath().string());
        EXPECT_FALSE(store.Save());
        // A failed save must not disturb the values in memory.
        EXPECT_EQ(store.GetInt("level"), 5);
    }
    // Counted after the store is gone, so the one failed save accounts for the one error and
    // closing the store added none.
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot save"), 1);
    // With the obstacle gone, the next store can save, and the last one then reads the value back
    // from that save.
    fs::remove(folder / "prefs.json.tmp");
    {
        PreferenceStore store(folder.path());
        EXPECT_EQ(store.GetInt("level"), 5) << "the journal kept the value";
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore store(folder.path());
    EXPECT_EQ(store.GetInt("level"), 5);
}

}  // namespace
