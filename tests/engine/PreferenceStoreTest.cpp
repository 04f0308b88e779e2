/*
 * Checks that typed preferences survive a store being destroyed and reopened on the same temporary
 * folder. Two files carry the data: a journal, which holds changes made without a Save, and the
 * saved file, which Save writes while emptying the journal. Most tests write in an inner scope,
 * let that store go out of scope, and then read through a second store, so the values can only
 * come from disk. PrefsValueProbe does most of the typed writing and checking, and the remaining
 * tests look at the files' text and permissions directly.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/TempFolder.h"
#include "tests/engine/PrefsValueProbe.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::PreferenceValue;
using testing_support::TempFolder;
using prefs_test::PrefsValueProbe;
using testing_support::LogCapture;

struct Entry {
    std::string key;
    PreferenceValue value;
};

// The C++ type of each value selects the kind it is stored as: 12 is an int, 2.7f a float, true a
// bool, so the f suffixes and std::string wrappers matter. The floats include values that a text
// format easily loses, such as the sign of -0.0f, infinities and NaN.
std::vector<Entry> RoundTripEntries() {
    using Limits = std::numeric_limits<float>;
    // Keys must stay distinct, because the tests put all entries into one store before checking
    // any of them.
    return {
        {"level", 12},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"zero", 0},
        {"words12", std::string("кот дом ")},
        {"empty text", std::string()},
        {"escapes \"q\" \\ /", std::string("line\nnext\ttab \"quoted\" back\\slash \r\x01 \x7f")},
        {"ключ с пробелом\nи переводом строки\t", std::string("ёЁ 🎲 😀")},
        {"", std::string("the empty key")},
        {"version", 2.7f},
        {"0.1", 0.1f},
        {"negative zero", -0.0f},
        {"smallest subnormal", Limits::denorm_min()},
        {"largest", Limits::max()},
        {"lowest", Limits::lowest()},
        {"infinity", Limits::infinity()},
        {"minus infinity", -Limits::infinity()},
        {"quiet NaN", Limits::quiet_NaN()},
        {"FirstLaunch", true},
        {"off", false},
    };
}

// Where the values come from on reopen. Journal never calls Save, SavedFile saves before closing,
// and JournalOverSavedFile saves outdated values first and leaves the real ones to the journal
// alone.
enum class Persistence { Journal, SavedFile, JournalOverSavedFile };

const char* Name(Persistence persistence) {
    switch (persistence) {
        case Persistence::Journal: return "Journal";
        case Persistence::SavedFile: return "SavedFile";
        case Persistence::JournalOverSavedFile: return "JournalOverSavedFile";
    }
    // Reached only for a value outside the enumerators, since each of them returns from the
    // switch.
    return "?";
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Persistence.
void PrintTo(Persistence persistence, std::ostream* out) { *out << Name(persistence); }

class PreferenceStoreRoundTripTest : public ::testing::TestWithParam<Persistence> {};

TEST_P(PreferenceStoreRoundTripTest, EveryKindReadsBackExactlyAfterReopen) {
    TempFolder folder;
    LogCapture log;
    {
        PreferenceStore store(folder.path());
        if (GetParam() == Persistence::JournalOverSavedFile) {
            // Each key is first saved as a string, so replaying the journal has to override the
            // saved kind as well as the saved value: "level" goes from the text "stale" to the int
            // 12.
            for (const auto& entry : RoundTripEntries()) store.SetString(entry.key, "stale");
            ASSERT_TRUE(store.Save());
        }
        for (const auto& entry : RoundTripEntries()) PrefsValueProbe::Put(store, entry.key, entry.value);
        if (GetParam() == Persistence::SavedFile) {
            ASSERT_TRUE(store.Save());
            // This overload of file_size throws when the file is missing, so the journal must
            // still exist and have no content.
            EXPECT_EQ(fs::file_size(store.JournalPath()), 0u) << "a save empties the journal";
        }
    }
    PreferenceStore reopened(folder.path());
    for (const auto& entry : RoundTripEntries()) EXPECT_TRUE(PrefsValueProbe::Holds(reopened, entry.key, entry.value));
}

// With an empty prefix the test name starts directly with the suite name. The strings from the
// lambda become its suffix, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, PreferenceStoreRoundTripTest,
                         ::testing::Values(Persistence::Journal, Persistence::SavedFile,
                                           Persistence::JournalOverSavedFile),
                         [](const auto& info) { return std::string(Name(info.param)); });

// The pairs hold lookalikes such as 7 and "7", or 3 and 3.0f, so a store that kept the old kind or
// converted between kinds would fail.
TEST(PreferenceStoreTest, SettingAnotherKindReplacesTheValue) {
    const std::vector<std::pair<PreferenceValue, PreferenceValue>> cases = {
        {7, std::string("7")},
        {std::string("text"), 2.5f},
        {2.5f, true},
        {true, 3},
        {3, 3.0f},
        {std::string("1"), false},
    };
    TempFolder folder;
    LogCapture log;
    {
        PreferenceStore store(folder.path());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string key = "key " + std::to_string(i);
            PrefsValueProbe::Put(store, key, cases[i].first);
            // Neither write is saved, so the reopened store has to settle on the later of the two
            // from the journal.
            PrefsValueProbe::Put(store, key, cases[i].second);
            EXPECT_TRUE(PrefsValueProbe::Holds(store, key, cases[i].second));
        }
        // Key 0 held the int 7 and now holds the text "7". Getting 42 shows that the old int is
        // gone and that the text is not parsed as a number.
        EXPECT_EQ(store.GetInt("key 0", 42), 42) << "an int get of a key now holding text returns the default";
    }
    PreferenceStore reopened(folder.path());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(PrefsValueProbe::Holds(reopened, "key " + std::to_string(i), cases[i].second));
}

// Runs three sessions on one folder. Only the first calls Save, with a, b and c present, so later
// deletions have to win over a saved file that contained those keys.
TEST(PreferenceStoreTest, DeletionsSurviveReopenOverTheSavedFile) {
    TempFolder folder;
    LogCapture log;
    {
        PreferenceStore store(folder.path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "x");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        // Deleting a key that was never set must not disturb the others, which the next session
        // confirms for b and c.
        store.DeleteKey("never set");
    }
    {
        PreferenceStore store(folder.path());
        EXPECT_TRUE(PrefsValueProbe::Holds(store, "a", std::nullopt));
        EXPECT_TRUE(PrefsValueProbe::Holds(store, "b", 2));
        EXPECT_TRUE(PrefsValueProbe::Holds(store, "c", std::string("x")));
        // The order matters on replay: d is set after DeleteAll and has to survive it, while b and
        // c must not come back.
        store.DeleteAll();
        store.SetBool("d", true);
    }
    PreferenceStore store(folder.path());
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "b", std::nullopt));
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "c", std::nullopt));
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "d", true));
}

// A kill between Save's rename and its journal truncation leaves the journal
// of the changes the new file already holds; replaying it must change nothing.
TEST(PreferenceStoreTest, OldJournalReplayedOverTheNewerFileChangesNothing) {
    TempFolder folder;
    LogCapture log;
    std::string oldJournal;
    {
        PreferenceStore store(folder.path());
        // This key reaches the first saved file, and the DeleteAll below drops it before the
        // second Save. It must stay absent after the replay.
        store.SetInt("saved earlier", 9);
        ASSERT_TRUE(store.Save());
        store.SetInt("before all", 1);
        store.DeleteAll();
        store.SetInt("kind", 5);
        store.SetString("kind", "text");
        store.SetInt("gone", 2);
        store.DeleteKey("gone");
        store.SetFloat("version", 2.7f);
        // Has to be read before the next Save, which empties the journal. The copy holds every
        // change since the first Save, including a key that changes kind and one that is set and
        // then deleted.
        oldJournal = folder.Read(PreferenceStore::kJournalName);
        ASSERT_TRUE(store.Save());
    }
    // Put back only after the first store is gone and before the next one opens, so the new store
    // starts with the newer file and the old journal together.
    folder.Write(PreferenceStore::kJournalName, oldJournal);
    PreferenceStore store(folder.path());
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "saved earlier", std::nullopt));
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "before all", std::nullopt));
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "kind", std::string("text")));
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "gone", std::nullopt));
    EXPECT_TRUE(PrefsValueProbe::Holds(store, "version", 2.7f));
}

TEST(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedWithAnError) {
    TempFolder folder;
    LogCapture log;
    log.Expect(LogLevel::Error, "not valid UTF-8");
    PreferenceStore store(folder.path());
    // 0xd0 begins a two-byte UTF-8 sequence that has no second byte here, and 0xff on the next
    // line occurs nowhere in valid UTF-8. One is a bad value and the other a bad key, hence two
    // errors.
    store.SetString("words1", "\xd0");
    store.SetInt("\xff", 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "not valid UTF-8"), 2);
    EXPECT_FALSE(store.HasKey("words1"));
    EXPECT_FALSE(store.HasKey("\xff"));
    EXPECT_TRUE(store.Save()) << "a refused value must not reach the file";
}

// The saved file is read by people and by later versions: its layout is a contract.
TEST(PreferenceStoreTest, SavedFileIsVersionedJsonWithOneKeyPerLine) {
    TempFolder folder;
    LogCapture log;
    PreferenceStore store(folder.path());
    store.SetInt("level", 12);
    store.SetString("words12", "кот \"дом\"\n");
    store.SetFloat("version", 2.7f);
    store.SetBool("FirstLaunch", true);
    ASSERT_TRUE(store.Save());
    // Keys come out sorted, not in the order they were set, with uppercase before lowercase.
    // Cyrillic stays readable while quotes and newlines are escaped. Floats are quoted text, since
    // JSON numbers cannot express infinity or NaN. The outer "version" belongs to the format; the
    // inner one is an ordinary key.
    EXPECT_EQ(folder.Read(PreferenceStore::kFileName),
              "{\n"
              "  \"format\": \"wordgame-preferences\",\n"
              "  \"version\": 1,\n"
              "  \"values\": {\n"
              "    \"FirstLaunch\": {\"bool\": true},\n"
              "    \"level\": {\"int\": 12},\n"
              "    \"version\": {\"float\": \"2.7\"},\n"
              "    \"words12\": {\"string\": \"кот \\\"дом\\\"\\n\"}\n"
              "  }\n"
              "}\n");
}

TEST(PreferenceStoreTest, ANewFolderAndItsFilesAreTheOwnersOnly) {
    TempFolder parent;
    // Neither "new" nor "data" exists yet, so the store has to create both levels. The permissions
    // are checked on the innermost one.
    const fs::path folder = parent / "new" / "data";
    {
        PreferenceStore store(folder);
        store.SetInt("level", 1);
        ASSERT_TRUE(store.Save());
        // A change after Save puts content into the emptied journal, so its permissions are
        // checked after it has been written again.
        store.SetInt("level", 2);
    }
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    for (auto name : {PreferenceStore::kFileName, PreferenceStore::kJournalName})
        EXPECT_EQ(fs::status(folder / name).permissions(), fs::perms::owner_read | fs::perms::owner_write) << name;
}

}  // namespace
