/*
 * Checks the ad service's rules without a level: when it requests a rewarded video, when the
 * button shows, what a watched video grants and where the banner appears. A test installs a
 * simulated network in the mediation, starts the service with a number of tips and then runs
 * frames. The mediation gets the network by pointer, so the service is destroyed and the network
 * replaced before that network goes out of scope.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/ui/Button.h"
#include "game/services/appodeal.h"
#include "game/state/main.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/remote/RemoteSettings.h"
#include "tests/game/GameFixture.h"

using namespace engine;
using wordgame::appodeal;
using wordgame::main;

namespace {

// A fixed clock makes the waits exact, and the value still fits the 32-bit integer that the
// preferences store.
constexpr int64_t kNow = 1'800'000'000;

class AdsTest : public testing_support::GameFixture {
protected:
    AdsTest() {
        world->time().utcSeconds = [] { return kNow; };
        // With no load delay, the waits measured below come from the service and not from the
        // network.
        network.SetLoadDelay(0);
        sdk::AdMediation::Install(&network);
    }
    ~AdsTest() override {
        // The network is a member of this class and would be destroyed before the base fixture's
        // world, so the world goes first, while the network is still there for it.
        world.reset();
        sdk::AdMediation::Install(nullptr);
    }

    appodeal& StartAds(int tips) {
        // Set directly and before Init, so the service starts with this count; going through
        // setHelp could already ask for a video.
        main::help = tips;
        appodeal& ads = *appodeal::Instance();
        ads.Init();
        return ads;
    }

    // A new ad service on `fresh`, as after a restart; StopAds puts the fixture's network back.
    appodeal& StartAdsOn(sdk::SimulatedAdNetwork& fresh, int tips) {
        // A service left from an earlier start must go first, or Instance would hand it back and
        // Init would not run on a new one.
        if (appodeal::IsAlive()) Object::DestroyImmediate(appodeal::Instance()->gameObject());
        sdk::AdMediation::Install(&fresh);
        return StartAds(tips);
    }
    void StopAds(appodeal& ads) {
        // Destroyed before the swap, so the service does not outlive its network; callers keep
        // `fresh` as a loop local that ends right after this.
        Object::DestroyImmediate(ads.gameObject());
        sdk::AdMediation::Install(&network);
    }

    // Seconds of game time, in half-second frames, until a video is loaded.
    double SecondsUntilLoaded(appodeal& ads, double limit = 2000) {
        // At the limit this returns about `limit` instead of hanging, so a video that never loads
        // shows up as a wrong wait.
        double start = Time::timeAsDouble();
        for (double t = 0; t < limit && !ads.isLoadedRewardedVideo; t += 0.5) RunFrames(1, 0.5);
        return Time::timeAsDouble() - start;
    }

    Button& MakeButton() { return GameObject::Create("video").AddComponent<Button>(); }

    std::string SavedFileText() const {
        // Reads the file itself and not PlayerPrefs, so it sees only what has been flushed to
        // disk.
        std::ifstream in(preferences->FilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    sdk::SimulatedAdNetwork network;
};

TEST_F(AdsTest, RewardedVideoWaitsForTheWatchInterval) {
    struct Case {
        const char* name;
        std::optional<int64_t> lastWatched;
        double expectedWait;
    };
    // The interval is 600 s from the stored time: 100 s ago leaves 500, and a stamp 50 s ahead
    // gives 600 + 50 = 650. Without a stamp there is no wait.
    const std::vector<Case> cases = {
        {"watched 100 s ago", kNow - 100, 500},
        {"never watched", std::nullopt, 0},
        {"stored time ahead of the clock", kNow + 50, 650},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::SimulatedAdNetwork fresh;
        fresh.SetLoadDelay(0);
        // Removes the stamp of the previous case, which "never watched" relies on.
        PlayerPrefs::DeleteAll();
        if (c.lastWatched) PlayerPrefs::SetInt("timeWatchAd", int32_t(*c.lastWatched));
        log.Clear();
        appodeal& ads = StartAdsOn(fresh, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Debug, "Caching"));
        EXPECT_TRUE(ads.isCachingRewardedVideo);
        // Loaded the frame after the request; frames are half a second.
        EXPECT_NEAR(SecondsUntilLoaded(ads), c.expectedWait, 1.0);
        EXPECT_FALSE(ads.isCachingRewardedVideo);
        StopAds(ads);
    }
}

TEST_F(AdsTest, NoRequestWhileTipsRemain) {
    appodeal& ads = StartAds(2);
    RunFrames(10);
    EXPECT_FALSE(ads.isCachingRewardedVideo);
    main::setHelp(0);  // running out of tips asks for a video
    EXPECT_TRUE(ads.isCachingRewardedVideo);
}

TEST_F(AdsTest, VideoWatchedToTheEndGrantsFiveTipsAndStampsTheTime) {
    appodeal& ads = StartAds(0);
    Button& button = MakeButton();
    ads.BtnShowVideo(&button);
    EXPECT_FALSE(button.gameObject().activeSelf()) << "hidden while no video is loaded";
    SecondsUntilLoaded(ads);
    EXPECT_TRUE(button.gameObject().activeSelf());

    ads.ShowRewardedVideo();
    RunFrames(60 * 20);  // the simulated video plays to its end
    EXPECT_EQ(main::getHelp(), 5);
    EXPECT_EQ(ads.lastTimeWatchAd, kNow);
    EXPECT_NE(SavedFileText().find("timeWatchAd"), std::string::npos) << "flushed to the file";
    // Five tips remain, so no new video is requested and nothing brings the button back.
    EXPECT_FALSE(button.gameObject().activeSelf());
}

TEST_F(AdsTest, VideoClosedEarlyGrantsNothing) {
    appodeal& ads = StartAds(0);
    SecondsUntilLoaded(ads);
    ads.ShowRewardedVideo();
    RunFrames(2);
    network.CloseVideoEarly();
    // Runs as long as a full viewing would, to catch a reward that arrives late.
    RunFrames(60 * 20);
    EXPECT_EQ(main::getHelp(), 0);
    // Without a stamp the watch interval does not start, so closing early does not delay the next
    // video.
    EXPECT_FALSE(PlayerPrefs::HasKey("timeWatchAd"));
}

TEST_F(AdsTest, ButtonGivenWhileAVideoIsLoadedShowsAtOnce) {
    appodeal& ads = StartAds(0);
    SecondsUntilLoaded(ads);
    Button& button = MakeButton();
    // Hidden by hand, since the load has already happened and only BtnShowVideo itself can turn
    // the button on.
    button.gameObject().SetActive(false);
    ads.BtnShowVideo(&button);
    EXPECT_TRUE(button.gameObject().activeSelf());
}

TEST_F(AdsTest, FailedLoadsAreRequestedAgainAtOnce) {
    network.FailNextRewardedVideoLoads(3);
    appodeal& ads = StartAds(0);
    Button& button = MakeButton();
    ads.BtnShowVideo(&button);
    // Three failures and one success must fit into ten half-second frames, so a growing pause
    // between attempts would break this.
    EXPECT_LE(SecondsUntilLoaded(ads), 5) << "each failure asks again on the next frame";
    EXPECT_TRUE(button.gameObject().activeSelf());
}

// Either way the video still counts as loaded: the button stays and the next press asks for a show again.
TEST_F(AdsTest, AVideoThatFailsToShowOrExpiresKeepsItsButton) {
    struct Case {
        const char* name;
        std::function<void(sdk::SimulatedAdNetwork&, appodeal&)> fault;
        bool nextPressShows;
    };
    const std::vector<Case> cases = {
        {"show failed",
         [](auto& n, appodeal& ads) {
             n.FailNextShow();
             ads.ShowRewardedVideo();
         },
         true},
        {"expired", [](auto& n, appodeal&) { n.ExpireRewardedVideo(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sdk::SimulatedAdNetwork fresh;
        fresh.SetLoadDelay(0);
        appodeal& ads = StartAdsOn(fresh, 0);
        Button& button = MakeButton();
        ads.BtnShowVideo(&button);
        SecondsUntilLoaded(ads);
        c.fault(fresh, ads);
        RunFrames(2);
        EXPECT_TRUE(ads.isLoadedRewardedVideo);
        EXPECT_FALSE(ads.isCachingRewardedVideo) << "no new request while one counts as loaded";
        EXPECT_TRUE(button.gameObject().activeSelf());
        ads.ShowRewardedVideo();
        RunFrames(2);
        // After a failed show the network still holds the video and the second press plays it;
        // after expiry there is nothing left to play.
        EXPECT_EQ(fresh.currentlyShowing().has_value(), c.nextPressShows);
        StopAds(ads);
    }
}

TEST_F(AdsTest, RemoteSwitchTurnsRewardedVideosOff) {
    sdk::RemoteSettings::Fetch({{"isUnityRewardedVideo", true}});
    // Gives the fetched setting a frame to arrive before the service starts.
    RunFrames(1);
    appodeal& ads = StartAds(0);
    Button& button = MakeButton();
    ads.BtnShowVideo(&button);
    EXPECT_TRUE(button.gameObject().activeSelf()) << "visibility is left alone";
    RunFrames(60 * 10);
    EXPECT_FALSE(network.IsLoaded(sdk::RewardedVideo));
    ads.ShowRewardedVideo();
    RunFrames(2);
    EXPECT_FALSE(network.currentlyShowing());
    EXPECT_TRUE(ads.isCachingRewardedVideo) << "stays requesting, so Cache does nothing more";
}

TEST_F(AdsTest, BannerOnlyOnAndroid) {
    for (auto [platform, expected] : {std::pair{RuntimePlatform::Android, true}, std::pair{RuntimePlatform::IOS, false},
                                      std::pair{RuntimePlatform::Desktop, false}}) {
        sdk::SimulatedAdNetwork fresh;
        // Set before the service starts, because the banner is decided in Init: the check below
        // runs no frame first. Three tips keep rewarded videos out of the picture.
        world->application().platform = platform;
        appodeal& ads = StartAdsOn(fresh, 3);
        EXPECT_EQ(fresh.bannerShown(), expected) << RuntimePlatformName(platform);
        if (expected) {
            EXPECT_EQ(fresh.bannerPosition(), sdk::BannerPosition::Top);
        }
        StopAds(ads);
    }
}

}  // namespace
