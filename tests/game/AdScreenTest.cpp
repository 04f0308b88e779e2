/*
 * Plays simulated ads over a real level and checks what the player sees: the banner strip, a
 * rewarded video from tap to tips, and an interstitial. The fixture configures the process-wide
 * network before the ad service starts, and each test then moves time on in frames and looks
 * objects up by their path. The waits depend on the configured 2 s load, 15 s video and 5 s before
 * skipping, so they have to change together.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/services/appodeal.h"
#include "game/state/main.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "tests/game/LevelSceneFixture.h"

using namespace engine;
using namespace wordgame;

namespace {

constexpr int kFramesPerSecond = 60;

// The simulated network's ads drawn over a real level scene, driven by taps.
class AdScreenTest : public testing_support::LevelSceneFixture {
protected:
    AdScreenTest() {
        // Set before Init, because the banner is shown on Android alone.
        world->application().platform = RuntimePlatform::Android;
        sdk::SimulatedAdNetwork::ProcessWide().Configure({.fill = true,
                                                          .failedLoads = 0,
                                                          .loadSeconds = 2,
                                                          .videoSeconds = 15,
                                                          .skippableAfterSeconds = 5});
        WriteLevels({"грамматика\tмама рама тик акт мат"});
        PlayerPrefs::SetInt("help", 0);
        EnterLevel(0);
        appodeal::Instance()->Init();
    }

    void RunSeconds(double seconds) { ui().RunFrames(int(seconds * kFramesPerSecond)); }
    // Dereferences the lookup unchecked, so a full-screen ad must be up when this is called.
    std::string Countdown() const { return ui().Find("SimulatedAds/FullScreen/Countdown")->GetComponent<Text>()->text; }
};

TEST_F(AdScreenTest, BannerStripShowsOverTheLevelOnceAdsStart) {
    RunSeconds(0.1);
    GameObject* banner = ui().Find("SimulatedAds/Banner");
    ASSERT_TRUE(banner);
    Rect strip = ui().ScreenRect(*banner);
    EXPECT_EQ(strip.width, 1080);
    // Screen y grows upward, so a top edge at 1920 touches the top of the 1080 by 1920 screen.
    EXPECT_EQ(strip.y + strip.height, 1920) << "along the top edge";
    EXPECT_FALSE(ui().Find("SimulatedAds/FullScreen"));
}

TEST_F(AdScreenTest, RewardedVideoFromATapToItsTips) {
    struct Case {
        const char* name;
        bool closeEarly;
        int tipsAfter;
    };
    // Closed early first: a watched video starts the watch interval before the next load.
    for (const Case& c : {Case{"closed once skippable", true, 0}, Case{"watched to the end", false, 5}}) {
        SCOPED_TRACE(c.name);
        main::setHelp(0);
        RunSeconds(2.1);  // the load
        ASSERT_TRUE(ui().Find("BtnShowVideo")) << "a loaded video offers its button";
        ui().Tap("BtnShowVideo");

        ASSERT_TRUE(ui().Find("SimulatedAds/FullScreen"));
        EXPECT_EQ(Countdown(), "Осталось 15 с");
        EXPECT_FALSE(ui().Find("SimulatedAds/FullScreen/BtnClose")) << "not skippable yet";
        ui().Tap("BtnCheck");  // covered: the ad takes the tap
        RunSeconds(5.1);
        // 5.1 s into a 15 s video leaves 9.9 s, which is shown as 10, so the countdown does not
        // cut off the fraction.
        EXPECT_EQ(Countdown(), "Осталось 10 с");
        ASSERT_TRUE(ui().Find("SimulatedAds/FullScreen/BtnClose"));

        if (c.closeEarly) ui().Tap("SimulatedAds/FullScreen/BtnClose");
        // Together with the 5.1 s already played, 10 s more makes 15.1 s, just past the video's
        // end.
        RunSeconds(c.closeEarly ? 0.1 : 10);
        EXPECT_FALSE(ui().Find("SimulatedAds/FullScreen"));
        EXPECT_FALSE(ui().Find("BtnShowVideo"));
        EXPECT_EQ(main::getHelp(), c.tipsAfter);
        EXPECT_TRUE(ui().Find("SimulatedAds/Banner")) << "the banner stays";
    }
}

TEST_F(AdScreenTest, InterstitialCoversTheGameUntilItEnds) {
    RunSeconds(2.1);  // interstitials load by themselves
    appodeal::Instance()->ShowInterestial();
    ASSERT_TRUE(ui().Find("SimulatedAds/FullScreen"));
    EXPECT_EQ(ui().Find("SimulatedAds/FullScreen/Title")->GetComponent<Text>()->text, "Реклама");
    RunSeconds(15.1);
    EXPECT_FALSE(ui().Find("SimulatedAds/FullScreen"));
}

}  // namespace
