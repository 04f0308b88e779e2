/*
 * Drives a simulated ad network through loading, showing, closing, failing and expiring, on a
 * clock that moves only when a test says so. A request such as Cache or Show changes what the
 * network answers, but its callbacks wait for a later World::Step. AdRig ties world, clock,
 * listener and network together, and its Frame advances the time and then runs one step. The
 * listener turns callbacks into strings, which tests collect with Take and compare in order. The
 * last tests cover the network shared by the whole process.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "sdk/ads/RewardedVideoListener.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "tests/support/LogCapture.h"

using namespace sdk;
using engine::LogLevel;
using Calls = std::vector<std::string>;

namespace {

constexpr const char* appKey = "00112233445566778899aabbccddeeff0011223344556677";
// The kinds are combined as bit flags, so one argument can name several of them.
constexpr int allKinds = Interstitial | Banner | RewardedVideo;

// Records each callback, and fails when one arrives outside a frame: the
// network must never call back from inside Cache, Show or CloseVideoEarly.
class RecordingListener final : public RewardedVideoListener {
public:
    explicit RecordingListener(const bool& inFrame) : inFrame_(inFrame) {}

    // Empties the list as it returns it, so each check sees only the calls made since the one
    // before. An unexpected call therefore shows up in the next check.
    Calls Take() { return std::exchange(calls_, {}); }

    void OnRewardedVideoLoaded(bool isPrecache) override { Record(fmt::format("Loaded({})", isPrecache)); }
    void OnRewardedVideoFailedToLoad() override { Record("FailedToLoad"); }
    void OnRewardedVideoShowFailed() override { Record("ShowFailed"); }
    void OnRewardedVideoShown() override { Record("Shown"); }
    void OnRewardedVideoFinished(double amount, std::string currency) override {
        // The amount 1.0 is expected to appear as "1", and a boolean as "true" or "false".
        Record(fmt::format("Finished({}, {})", amount, currency));
    }
    void OnRewardedVideoClosed(bool finished) override { Record(fmt::format("Closed({})", finished)); }
    void OnRewardedVideoExpired() override { Record("Expired"); }
    void OnRewardedVideoClicked() override { Record("Clicked"); }

private:
    void Record(std::string call) {
        EXPECT_TRUE(inFrame_) << call << " was called outside a frame";
        calls_.push_back(std::move(call));
    }

    // A reference, so that it follows the rig's flag as it changes. The flag must outlive the
    // listener.
    const bool& inFrame_;
    Calls calls_;
};

// A world on a manual clock with a network set up as the game sets it up:
// rewarded videos cached only on request.
struct AdRig {
    AdRig() {
        network.SetRewardedVideoListener(&listener);
        network.SetLoadDelay(loadDelay);
        network.SetVideoLength(videoLength);
    }

    // The clock moves first, so anything due within those seconds is delivered by this one step.
    // With 0 seconds it only delivers what is already waiting.
    void Frame(double seconds = 0) {
        clock.Advance(seconds);
        inFrame = true;
        world.Step();
        inFrame = false;
    }
    void InitializeAsTheGameDoes() {
        // Has to come before Initialize, which starts loading the kinds whose auto-caching is on.
        // Interstitials keep theirs on.
        network.SetAutoCache(RewardedVideo, false);
        network.Initialize(appKey, allKinds);
    }
    // Expects no uncollected callbacks on entry, since the list must hold exactly one. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void LoadRewardedVideo() {
        network.Cache(RewardedVideo);
        Frame(loadDelay);
        ASSERT_EQ(listener.Take(), Calls{"Loaded(false)"});
    }

    static constexpr double loadDelay = 2;
    static constexpr double videoLength = 15;

    // The order of the members matters: the clock comes from the world, the listener needs
    // inFrame, and the network is destroyed first, before the listener it points to.
    engine::World world;
    engine::ManualClock& clock = world.UseManualClock();
    bool inFrame = false;
    RecordingListener listener{inFrame};
    SimulatedAdNetwork network;
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    SimulatedAdNetworkTest() { engine::StaticState::ResetAll(); }

    testing_support::LogCapture log;
    AdRig rig;
    // These two refer into rig and must stay declared after it.
    SimulatedAdNetwork& network = rig.network;
    RecordingListener& listener = rig.listener;
};

TEST_F(SimulatedAdNetworkTest, RewardedVideoLoadReportsAfterTheLoadDelay) {
    rig.InitializeAsTheGameDoes();
    network.Cache(RewardedVideo);
    EXPECT_EQ(listener.Take(), Calls{});

    // 1.5 and 0.5 add up to exactly the delay of 2, so the load must complete at the delay itself
    // and not one frame later.
    rig.Frame(1.5);
    EXPECT_EQ(listener.Take(), Calls{});
    EXPECT_FALSE(network.IsLoaded(RewardedVideo));

    rig.Frame(0.5);
    EXPECT_EQ(listener.Take(), Calls{"Loaded(false)"});
    EXPECT_TRUE(network.IsLoaded(RewardedVideo));

    network.Cache(RewardedVideo);  // already loaded: nothing more to report
    rig.Frame(AdRig::loadDelay);
    EXPECT_EQ(listener.Take(), Calls{});
}

TEST_F(SimulatedAdNetworkTest, LoadOutcomeFollowsFillAndInjectedFailures) {
    struct Case {
        const char* name;
        bool fill;
        int failingLoads;
        Calls perAttempt;  // what each Cache reports, one attempt after another
    };
    const std::vector<Case> cases = {
        {"filled", true, 0, {"Loaded(false)"}},
        {"unfilled", false, 0, {"FailedToLoad", "FailedToLoad"}},
        {"two failures injected", true, 2, {"FailedToLoad", "FailedToLoad", "Loaded(false)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so that neither the fill nor leftover failures carry over.
        AdRig each;
        each.network.SetFill(c.fill);
        // The count goes down with each failed load. With 2, the first two attempts fail and the
        // third loads; with 0, the fill alone decides.
        each.network.FailNextRewardedVideoLoads(c.failingLoads);
        each.InitializeAsTheGameDoes();
        for (const auto& expected : c.perAttempt) {
            each.network.Cache(RewardedVideo);
            each.Frame(AdRig::loadDelay);
            EXPECT_EQ(each.listener.Take(), Calls{expected});
        }
        // The last attempt decides what remains loaded.
        EXPECT_EQ(each.network.IsLoaded(RewardedVideo), c.perAttempt.back() == "Loaded(false)");
    }
}

TEST_F(SimulatedAdNetworkTest, CacheBeforeInitializeIsIgnoredWithAWarning) {
    log.Expect(LogLevel::Warning, "Cache before Initialize");
    network.Cache(RewardedVideo);
    // Ten times the delay shows that the request was dropped, not merely postponed.
    rig.Frame(10 * AdRig::loadDelay);
    EXPECT_EQ(listener.Take(), Calls{});
    EXPECT_FALSE(network.IsLoaded(RewardedVideo));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cache before Initialize"), 1);
}

TEST_F(SimulatedAdNetworkTest, VideoWatchedToTheEndRewardsThenCloses) {
    rig.InitializeAsTheGameDoes();
    rig.LoadRewardedVideo();

    // Show takes effect at once: the video counts as showing and is no longer loaded. Only the
    // Shown callback waits for the next frame.
    EXPECT_TRUE(network.Show(RewardedVideo));
    EXPECT_EQ(listener.Take(), Calls{});
    EXPECT_EQ(network.currentlyShowing(), RewardedVideo);
    EXPECT_FALSE(network.IsLoaded(RewardedVideo));

    rig.Frame();
    EXPECT_EQ(listener.Take(), Calls{"Shown"});
    // 14.5 of 15 seconds have passed, so there is no reward yet. The last half second brings both
    // callbacks in one frame, with the reward before the close.
    rig.Frame(AdRig::videoLength - 0.5);
    EXPECT_EQ(listener.Take(), Calls{});
    rig.Frame(0.5);
    EXPECT_EQ(listener.Take(), (Calls{"Finished(1, tips)", "Closed(true)"}));
    EXPECT_EQ(network.currentlyShowing(), std::nullopt);
}

TEST_F(SimulatedAdNetworkTest, VideoClosedEarlyClosesWithoutReward) {
    rig.InitializeAsTheGameDoes();
    rig.LoadRewardedVideo();
    network.Show(RewardedVideo);
    rig.Frame(5);
    EXPECT_EQ(listener.Take(), Calls{"Shown"});

    // The network stops showing immediately, while the listener hears of it in the next frame.
    network.CloseVideoEarly();
    EXPECT_EQ(listener.Take(), Calls{});
    EXPECT_EQ(network.currentlyShowing(), std::nullopt);
    rig.Frame();
    EXPECT_EQ(listener.Take(), Calls{"Closed(false)"});
    // 30 more seconds take the clock well past the scheduled end, which must bring neither a
    // reward nor a second close.
    rig.Frame(2 * AdRig::videoLength);
    EXPECT_EQ(listener.Take(), Calls{});
}

// The first show's scheduled end must not cut the next show short.
TEST_F(SimulatedAdNetworkTest, NextVideoRunsItsFullLengthAfterAnEarlyClose) {
    rig.InitializeAsTheGameDoes();
    rig.LoadRewardedVideo();  // t = 2
    network.Show(RewardedVideo);  // would end at t = 17
    rig.Frame(1);
    network.CloseVideoEarly();
    rig.Frame();
    // Throws away Shown and Closed(false), because LoadRewardedVideo accepts nothing but its own
    // callback.
    listener.Take();
    rig.LoadRewardedVideo();  // t = 5
    network.Show(RewardedVideo);  // ends at t = 20

    // t = 19 lies after the first show's end at 17 and before the second's at 20. An end left over
    // from the first show would appear here as Finished.
    rig.Frame(AdRig::videoLength - 1);  // t = 19
    EXPECT_EQ(listener.Take(), Calls{"Shown"});
    EXPECT_EQ(network.currentlyShowing(), RewardedVideo);
    rig.Frame(1);
    EXPECT_EQ(listener.Take(), (Calls{"Finished(1, tips)", "Closed(true)"}));
}

TEST_F(SimulatedAdNetworkTest, ShowWithNothingLoadedFails) {
    rig.InitializeAsTheGameDoes();
    // The failure is told twice: by the return value now, and by ShowFailed in the next frame.
    EXPECT_FALSE(network.Show(RewardedVideo));
    EXPECT_EQ(listener.Take(), Calls{});
    rig.Frame();
    EXPECT_EQ(listener.Take(), Calls{"ShowFailed"});
    EXPECT_EQ(network.currentlyShowing(), std::nullopt);
}

TEST_F(SimulatedAdNetworkTest, InjectedShowFailureKeepsTheVideoForTheNextTry) {
    rig.InitializeAsTheGameDoes();
    rig.LoadRewardedVideo();
    network.FailNextShow();

    // The injected failure is used up by this call and does not consume the loaded video, so the
    // second Show succeeds without another Cache.
    EXPECT_FALSE(network.Show(RewardedVideo));
    rig.Frame();
    EXPECT_EQ(listener.Take(), Calls{"ShowFailed"});
    EXPECT_TRUE(network.IsLoaded(RewardedVideo));

    EXPECT_TRUE(network.Show(RewardedVideo));
    rig.Frame();
    EXPECT_EQ(listener.Take(), Calls{"Shown"});
}

TEST_F(SimulatedAdNetworkTest, ExpiredVideoCanNoLongerBeShown) {
    rig.InitializeAsTheGameDoes();
    rig.LoadRewardedVideo();
    // The video is gone at once, but Expired is held back. It arrives in the same frame as
    // ShowFailed, in the order in which the two were caused.
    network.ExpireRewardedVideo();
    EXPECT_FALSE(network.IsLoaded(RewardedVideo));
    network.Show(RewardedVideo);
    rig.Frame();
    EXPECT_EQ(listener.Take(), (Calls{"Expired", "ShowFailed"}));
}

TEST_F(SimulatedAdNetworkTest, InterstitialIsCachedAfterInitializeAndAgainAfterItCloses) {
    rig.InitializeAsTheGameDoes();
    EXPECT_FALSE(network.IsLoaded(Interstitial));
    // No Cache call is needed, because auto-caching is still on for interstitials.
    rig.Frame(AdRig::loadDelay);
    ASSERT_TRUE(network.IsLoaded(Interstitial));

    EXPECT_TRUE(network.Show(Interstitial));
    EXPECT_EQ(network.currentlyShowing(), Interstitial);
    EXPECT_FALSE(network.IsLoaded(Interstitial));
    // The only loaded interstitial is already on screen, so a second one is refused.
    EXPECT_FALSE(network.Show(Interstitial));

    rig.Frame(AdRig::videoLength);
    EXPECT_EQ(network.currentlyShowing(), std::nullopt);
    // The next load starts when the ad closes, so it needs a full delay of its own after the video
    // length.
    rig.Frame(AdRig::loadDelay);
    EXPECT_TRUE(network.IsLoaded(Interstitial));
    EXPECT_EQ(listener.Take(), Calls{});  // interstitials never reach the rewarded-video listener
}

TEST_F(SimulatedAdNetworkTest, UnfilledInterstitialIsNeverLoaded) {
    network.SetFill(false);
    rig.InitializeAsTheGameDoes();
    rig.Frame(AdRig::loadDelay);
    EXPECT_FALSE(network.IsLoaded(Interstitial));
    EXPECT_FALSE(network.Show(Interstitial));
}

TEST_F(SimulatedAdNetworkTest, BannerShowsOnlyOnceInitializedWithBanners) {
    EXPECT_FALSE(network.ShowBanner(BannerPosition::Top));
    EXPECT_FALSE(network.bannerShown());

    // Initialized without Banner among its kinds, so banners stay refused although the network is
    // now running.
    network.Initialize(appKey, RewardedVideo);
    EXPECT_FALSE(network.ShowBanner(BannerPosition::Top));

    // A second rig, since the first has already been initialized without banners.
    AdRig withBanners;
    withBanners.InitializeAsTheGameDoes();
    EXPECT_TRUE(withBanners.network.ShowBanner(BannerPosition::Top));
    EXPECT_TRUE(withBanners.network.bannerShown());
    EXPECT_EQ(withBanners.network.bannerPosition(), BannerPosition::Top);
}

TEST_F(SimulatedAdNetworkTest, SwitchesAndInitializationAreRecorded) {
    // Both switches are on in a new network. Turning off one kind's auto-caching must leave the
    // other kinds alone, as the interstitial check below shows.
    EXPECT_TRUE(network.locationTracking());
    EXPECT_TRUE(network.autoCache(RewardedVideo));
    network.SetLocationTracking(false);
    network.SetAutoCache(RewardedVideo, false);
    network.Initialize(appKey, allKinds);

    EXPECT_FALSE(network.locationTracking());
    EXPECT_FALSE(network.autoCache(RewardedVideo));
    EXPECT_TRUE(network.autoCache(Interstitial));
    EXPECT_TRUE(network.initialized());
    EXPECT_EQ(network.initializedKinds(), allKinds);
    EXPECT_EQ(network.appKey(), appKey);
}

TEST_F(SimulatedAdNetworkTest, AutoCacheOnLoadsRewardedVideoAtInitialization) {
    // Auto-caching is left on, so Initialize alone starts the load and no Cache call is made.
    network.Initialize(appKey, RewardedVideo);
    rig.Frame(AdRig::loadDelay);
    EXPECT_EQ(listener.Take(), Calls{"Loaded(false)"});
}

TEST_F(SimulatedAdNetworkTest, InstanceIsTheProcessNetworkUnlessAnotherIsInstalled) {
    EXPECT_EQ(&AdMediation::Instance(), &SimulatedAdNetwork::ProcessWide());
    AdMediation::Install(&network);
    EXPECT_EQ(&AdMediation::Instance(), &network);
    // A null pointer brings the process-wide network back. Without it, the installed pointer would
    // outlive the fixture's network.
    AdMediation::Install(nullptr);
    EXPECT_EQ(&AdMediation::Instance(), &SimulatedAdNetwork::ProcessWide());
}

TEST_F(SimulatedAdNetworkTest, ResetRestoresAFreshProcessNetworkAndDropsItsPendingCallbacks) {
    SimulatedAdNetwork& processNetwork = SimulatedAdNetwork::ProcessWide();
    processNetwork.SetRewardedVideoListener(&listener);
    processNetwork.SetAutoCache(RewardedVideo, false);
    processNetwork.Initialize(appKey, allKinds);
    // Leaves a load pending, and the line below installs another network, so the reset has both to
    // undo.
    processNetwork.Cache(RewardedVideo);
    AdMediation::Install(&network);

    engine::StaticState::ResetAll();
    // Set again so that a callback surviving the reset would be recorded. Otherwise the test could
    // pass merely because the reset had removed the listener.
    processNetwork.SetRewardedVideoListener(&listener);
    // The process-wide network was never given a delay here, so the wait is measured by its
    // default one.
    rig.Frame(10 * SimulatedAdNetwork::defaultLoadDelay);

    EXPECT_EQ(&AdMediation::Instance(), &processNetwork);
    EXPECT_FALSE(processNetwork.initialized());
    EXPECT_FALSE(processNetwork.IsLoaded(RewardedVideo | Interstitial));
    EXPECT_EQ(listener.Take(), Calls{});
}

}  // namespace
