/*
 * Checks what happens when the menu scene starts the scene loader: the choice and storing of a
 * level set, the analytics events sent, the survival of a single loader and the timing of its
 * overlay. What is in the preferences before StartApp decides the branch: nothing means a fresh
 * installation, a stored level means an earlier player, and a stored LevelType is used as it is.
 * Preferences must therefore be prepared before StartApp is called.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneManager.h"
#include "game/scenes/MenuScene.h"
#include "game/shell/SceneLoaderController.h"
#include "sdk/analytics/Analytics.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using wordgame::LevelType;
using wordgame::SceneLoaderController;

namespace {

class SceneLoaderTest : public testing_support::GameFixture {
protected:
    void StartApp() {
        wordgame::MenuScene::Register();
        SceneManager::LoadScene("menu");
    }

    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& record : sdk::Analytics::RecordedEvents()) names.push_back(record.name);
        return names;
    }

    // Gives the value of the first LevelType event, or an empty string if none was sent. An event
    // without a text "Value" throws and so fails the test.
    static std::string LevelTypeSent() {
        for (const auto& record : sdk::Analytics::RecordedEvents())
            if (record.name == "LevelType") return std::get<std::string>(record.params.at("Value"));
        return "";
    }
};

TEST_F(SceneLoaderTest, FreshInstallationChoosesASetAndSendsBothEvents) {
    StartApp();
    ASSERT_TRUE(PlayerPrefs::HasKey("LevelType"));
    int stored = PlayerPrefs::GetInt("LevelType");
    EXPECT_EQ(int(SceneLoaderController::LevelType()), stored);
    EXPECT_TRUE(PlayerPrefs::GetBool("FirstLaunch"));
    // The order matters as well as the content: FirstLaunch is recorded before LevelType.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"FirstLaunch", "LevelType"}));
    EXPECT_EQ(LevelTypeSent(), stored == 0 ? "Android" : "Ios");
}

// The set is drawn at random: 32 installations all alike would come once in 2^31 runs.
TEST_F(SceneLoaderTest, FreshInstallationsComeToBothSets) {
    std::set<int> chosen;
    for (int installation = 0; installation < 32 && chosen.size() < 2; ++installation) {
        // The preferences are emptied before the restart, so the new run finds no stored set and
        // has to draw again. The loop ends as soon as both sets have been seen.
        PlayerPrefs::DeleteAll();
        Restart();
        StartApp();
        chosen.insert(PlayerPrefs::GetInt("LevelType", -1));
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1}));
}

TEST_F(SceneLoaderTest, InstallationThatPlayedBeforeGetsTheAndroidSetWithoutFirstLaunch) {
    // A stored level without a LevelType marks somebody who played before sets were chosen; that
    // player gets set 0 without a draw.
    PlayerPrefs::SetInt("level", 4);
    StartApp();
    EXPECT_EQ(SceneLoaderController::LevelType(), LevelType::Android);
    // The default -1 tells a stored 0 from a missing key, which would otherwise read the same.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelType", -1), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstLaunch"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"LevelType"});
    EXPECT_EQ(LevelTypeSent(), "Android");
}

TEST_F(SceneLoaderTest, LaterLaunchUsesTheStoredSet) {
    PlayerPrefs::SetInt("LevelType", 1);
    StartApp();
    EXPECT_EQ(SceneLoaderController::LevelType(), LevelType::Ios);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"LevelType"});
    EXPECT_EQ(LevelTypeSent(), "Ios");
}

TEST_F(SceneLoaderTest, ReloadedMenuKeepsTheFirstLoaderOnly) {
    StartApp();
    // 300 frames are five seconds, longer than the overlay takes to clear, so the routine count
    // below is taken at rest.
    RunFrames(300);  // the loader's own menu load has finished
    SceneLoaderController* first = SceneLoaderController::Instance();
    size_t routinesBefore = world->routines().activeCount();  // the connectivity watcher's wait among them
    SceneManager::LoadSceneAsync("menu");
    RunFrames(300);
    EXPECT_EQ(Object::FindObjectsOfType<SceneLoaderController>().size(), 1u);
    EXPECT_EQ(SceneLoaderController::Instance(), first);
    EXPECT_EQ(EventNames().size(), 2u) << "no second LevelType event";
    EXPECT_EQ(world->routines().activeCount(), routinesBefore) << "no second menu load";
}

TEST_F(SceneLoaderTest, OverlayFadesInTwoThirdsOfASecondAndClearsTwoSecondsLater) {
    StartApp();
    CanvasGroup& overlay = *SceneLoaderController::Instance()->canvasGroup;
    EXPECT_EQ(overlay.alpha, 1.f);
    RunFrames(1);  // the load completes; the routine sees it next frame
    int fadeFrames = 0;
    double fadeEnded = 0;
    for (int frame = 0; frame < 600 && overlay.alpha > 0; ++frame) {
        float before = overlay.alpha;
        RunFrames(1);
        // Counts only frames in which alpha falls but stays above zero. The last drop to zero ends
        // the loop and is timed separately, so fadeEnded marks the last step of the gradual fade.
        if (overlay.alpha < before && overlay.alpha > 0) {
            ++fadeFrames;
            fadeEnded = Time::timeAsDouble();
        }
    }
    double cleared = Time::timeAsDouble();
    // Two thirds of a second is 40 frames at 60 a second, and the tolerance allows three either
    // way. With the two-second hold this puts the clearing at about 2.7 s after the start.
    EXPECT_NEAR(fadeFrames / 60.0, 2.0 / 3, 0.05);
    EXPECT_NEAR(cleared, 2.7, 0.1);
    EXPECT_NEAR(cleared - fadeEnded, 2.0, 0.05);
    EXPECT_EQ(overlay.alpha, 0.f);
}

}  // namespace
