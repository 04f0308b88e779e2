/*
 * Checks that changes made between BeginGroup and EndGroup reach the disk together or not at all,
 * and that the journal stays bounded. The tests write through one store, look at the files it
 * leaves, then open another store on the same folder to see what survived. Between saves a change
 * lives in the journal; a save moves everything into the main file and empties the journal.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/engine/PrefsValueProbe.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using testing_support::TempFolder;
using prefs_test::PrefsValueProbe;
using testing_support::LogCapture;

// What finding a word writes: the word, the free-tip counter, the found count.
void FindAWord(PreferenceStore& store) {
    store.SetString("words0", "кот ");
    store.SetInt("toHelp", 1);
    store.SetInt("openWords0", 1);
}

// With `found` false the three keys must be absent, not merely different. A store holding one or
// two of them fails both forms, which is how a half-applied group is caught.
bool HoldsTheWord(const PreferenceStore& store, bool found) {
    using Value = std::optional<engine::PreferenceValue>;
    return PrefsValueProbe::Holds(store, "words0", found ? Value(std::string("кот ")) : std::nullopt) &&
           PrefsValueProbe::Holds(store, "toHelp", found ? Value(1) : std::nullopt) &&
           PrefsValueProbe::Holds(store, "openWords0", found ? Value(1) : std::nullopt);
}

TEST(PreferenceStoreGroupTest, NestedGroupsCommitOnceAndASaveAskedInsideRunsAtTheEnd) {
    TempFolder folder;
    LogCapture log;
    PreferenceStore store(folder.path());
    store.BeginGroup();
    store.SetString("words0", "кот ");
    store.BeginGroup();
    store.SetInt("toHelp", 1);
    // Inside a group the save is just noted and reported as successful; the file check below shows
    // that nothing was written yet.
    EXPECT_TRUE(store.Save());
    // Closes the inner group while the outer one is still open, so this must not commit.
    store.EndGroup();
    store.SetInt("openWords0", 1);
    EXPECT_EQ(folder.Read(PreferenceStore::kJournalName), "") << "nothing reaches the disk inside a group";
    EXPECT_FALSE(fs::exists(store.FilePath()));
    EXPECT_TRUE(HoldsTheWord(store, true)) << "but the values read back at once";
    store.EndGroup();

    EXPECT_TRUE(fs::exists(store.FilePath()));
    // The postponed save has folded the group into the main file, which leaves the journal empty.
    EXPECT_EQ(folder.Read(PreferenceStore::kJournalName), "");
    PreferenceStore reopened(folder.path());
    EXPECT_TRUE(HoldsTheWord(reopened, true));
}

// A kill during the group's one append leaves a prefix of its line, at any byte.
TEST(PreferenceStoreGroupTest, AGroupCutAnywhereKeepsAllOfItsChangesOrNone) {
    TempFolder folder;
    LogCapture log;
    std::string journal;
    {
        PreferenceStore store(folder.path());
        store.BeginGroup();
        FindAWord(store);
        store.EndGroup();
        journal = folder.Read(PreferenceStore::kJournalName);
    }
    // One newline means one record for three changes. Three records could be cut between them and
    // leave a partial group.
    ASSERT_EQ(std::count(journal.begin(), journal.end(), '\n'), 1) << journal;
    // Runs from an empty journal to the whole one. At size - 1 just the newline is missing, and
    // even then the group must count as not written.
    for (std::size_t cut = 0; cut <= journal.size(); ++cut) {
        SCOPED_TRACE(cut);
        folder.Write(PreferenceStore::kJournalName, journal.substr(0, cut));
        PreferenceStore store(folder.path());
        EXPECT_TRUE(HoldsTheWord(store, cut == journal.size()));
    }
    // A torn last line is expected after a kill, so none of these cuts may be treated as
    // corruption.
    EXPECT_TRUE(folder.NamesContaining(".corrupt-").empty());
}

TEST(PreferenceStoreGroupTest, AJournalGrownPastItsBoundIsFoldedIntoTheFile) {
    TempFolder folder;
    LogCapture log;
    const std::string big(300'000, 'a');
    {
        PreferenceStore store(folder.path());
        // Three values take about 900,000 bytes, and a fourth would pass the bound of 1,048,576.
        // Eight values therefore force a fold into the main file without any call to Save.
        for (int i = 0; i < 8; ++i) store.SetString("big" + std::to_string(i), big);
        EXPECT_LE(fs::file_size(store.JournalPath()), 1u << 20);
        EXPECT_TRUE(fs::exists(store.FilePath()));
    }
    PreferenceStore reopened(folder.path());
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(PrefsValueProbe::Holds(reopened, "big" + std::to_string(i), big)) << i;
}

}  // namespace
