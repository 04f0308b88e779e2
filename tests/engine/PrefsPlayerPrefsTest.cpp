/*
 * Checks the static PlayerPrefs calls, which act on the store last passed to PlayerPrefs::Use. The
 * first test compares them with direct calls on that store and then repeats the read on a reopened
 * one; the second covers calls made while no store is installed. The installed pointer is global,
 * so it has to be cleared before it can leak into another test.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::PreferenceStore;
using testing_support::TempFolder;
using testing_support::LogCapture;

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The first test ends with its local store still installed. Clearing it here keeps the next
    // test from finding a pointer to a destroyed object, and gives the test without a store its
    // starting state.
    ~PlayerPrefsTest() override { PlayerPrefs::Use(nullptr); }

    TempFolder folder_;
    LogCapture log_;
};

TEST_F(PlayerPrefsTest, ForwardsEveryCallToTheInstalledStore) {
    {
        PreferenceStore store(folder_.path());
        PlayerPrefs::Use(&store);
        PlayerPrefs::SetInt("level", 3);
        PlayerPrefs::SetString("words3", "кот ");
        PlayerPrefs::SetFloat("version", 2.7f);
        PlayerPrefs::SetBool("FirstLaunch", true);
        PlayerPrefs::SetInt("review", 1);
        PlayerPrefs::DeleteKey("review");
        // Read from the store itself, so a static setter and getter that merely agreed with each
        // other would not pass.
        EXPECT_EQ(store.GetInt("level"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
        // "count" is never set, so the result is the default: 0 when none is given, 7 on the next
        // line.
        EXPECT_EQ(PlayerPrefs::GetInt("count"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("count", 7), 7);
        EXPECT_EQ(PlayerPrefs::GetString("words3"), "кот ");
        EXPECT_EQ(PlayerPrefs::GetFloat("version"), 2.7f);
        EXPECT_TRUE(PlayerPrefs::GetBool("FirstLaunch"));
        EXPECT_FALSE(PlayerPrefs::HasKey("review"));
        EXPECT_TRUE(PlayerPrefs::Save());
        // Uninstalled while the store is still alive, because the scope ends on the next line.
        PlayerPrefs::Use(nullptr);
    }
    PreferenceStore reopened(folder_.path());
    PlayerPrefs::Use(&reopened);
    EXPECT_EQ(PlayerPrefs::GetString("words3"), "кот ");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(reopened.HasKey("level"));
}

// In release builds the calls name the key in an error and act as an empty store.
TEST_F(PlayerPrefsTest, CallsWithNoStoreAssertInDebugAndActEmptyInRelease) {
    // Debug builds log these lines in the death tests' child processes, not here.
    log_.Allow(LogLevel::Error, "no preference store installed");
    // In debug builds the statement runs in a child process that must die with this message. With
    // NDEBUG it simply runs here, and only then do the inner expectations on returned defaults
    // count.
    EXPECT_DEBUG_DEATH(PlayerPrefs::SetInt("level", 3), "no preference store installed");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(PlayerPrefs::GetInt("level", 7), 7), "no preference store installed");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(PlayerPrefs::GetString("words1", "none"), "none"), "no preference store installed");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(PlayerPrefs::HasKey("level")), "no preference store installed");
    EXPECT_DEBUG_DEATH(EXPECT_FALSE(PlayerPrefs::Save()), "no preference store installed");
#ifdef NDEBUG
    EXPECT_EQ(log_.Count(LogLevel::Error, "PlayerPrefs.SetInt(\"level\")"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error, "PlayerPrefs.GetString(\"words1\")"), 1);
    EXPECT_EQ(log_.Count(LogLevel::Error, "PlayerPrefs.Save()"), 1);
#endif
}

}  // namespace
