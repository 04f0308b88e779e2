/*
 * Checks when fetched settings take effect and what can be read before, after and between
 * deliveries. Fetch only queues its values; the next World::Step applies them and then raises
 * Updated, on which the probe notes the frame and the interval it can read. The values and
 * subscribers are static, so the fixture resets them before it connects the probe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "sdk/remote/RemoteSettings.h"
#include "tests/support/LogCapture.h"

using sdk::RemoteSettings;
using engine::LogLevel;

namespace {

// Notes the frame of each Updated and what the settings read at that moment.
struct UpdateProbe {
    std::vector<int64_t> frames;
    // Grows together with frames, one entry for each update. An entry of -1 would mean that the
    // value was not there yet.
    std::vector<int> intervalsSeen;

    void OnUpdated() {
        frames.push_back(engine::Time::frameCount());
        intervalsSeen.push_back(RemoteSettings::GetInt("intervalWatchVideoAd", -1));
    }
};

class RemoteSettingsTest : public ::testing::Test {
protected:
    RemoteSettingsTest() {
        engine::StaticState::ResetAll();
        probing = RemoteSettings::Updated.Connect(&probe, &UpdateProbe::OnUpdated);
        world.Step();
    }

    testing_support::LogCapture log;
    engine::World world;
    UpdateProbe probe;
    // Declared after probe and so destroyed before it, while the object it was connected to still
    // exists.
    engine::Connection probing;
};

TEST_F(RemoteSettingsTest, DefaultsUntilTheValuesArriveAtTheStartOfTheNextFrame) {
    RemoteSettings::Fetch({{"intervalWatchVideoAd", 30}, {"ReviewInGame", true}});
    int64_t fetchFrame = world.frameCount();

    // Straight after Fetch, even in the same frame, the caller's own fallback is returned: 600,
    // not 30.
    EXPECT_EQ(RemoteSettings::GetInt("intervalWatchVideoAd", 600), 600);
    EXPECT_EQ(RemoteSettings::GetBool("ReviewInGame", false), false);
    EXPECT_FALSE(RemoteSettings::HasKey("ReviewInGame"));
    EXPECT_TRUE(probe.frames.empty());

    world.Step();
    // The second step would reveal a delivery that was applied twice.
    world.Step();
    EXPECT_EQ(probe.frames, std::vector<int64_t>{fetchFrame + 1});
    EXPECT_EQ(probe.intervalsSeen, std::vector<int>{30});  // applied before Updated is raised
    EXPECT_EQ(RemoteSettings::GetBool("ReviewInGame", false), true);
    EXPECT_TRUE(RemoteSettings::HasKey("ReviewInGame"));
    EXPECT_EQ(RemoteSettings::GetInt("absent", 450), 450);
}

TEST_F(RemoteSettingsTest, EachDeliveryReplacesTheWholeSet) {
    RemoteSettings::Fetch({{"intervalWatchVideoAd", 30}, {"isUnityRewardedVideo", true}});
    world.Step();
    RemoteSettings::Fetch({{"intervalWatchVideoAd", 60}});
    world.Step();

    // The first set had two keys and the second only one, so a merge would have kept
    // isUnityRewardedVideo.
    EXPECT_EQ(probe.intervalsSeen, (std::vector<int>{30, 60}));
    EXPECT_FALSE(RemoteSettings::HasKey("isUnityRewardedVideo"));
}

TEST_F(RemoteSettingsTest, KeyOfTheOtherKindReadsAsItsDefaultWithAWarning) {
    log.Expect(LogLevel::Warning, "\"ReviewInGame\" is not an integer");
    log.Expect(LogLevel::Warning, "\"intervalWatchVideoAd\" is not a boolean");
    RemoteSettings::Fetch({{"intervalWatchVideoAd", 30}, {"ReviewInGame", true}});
    world.Step();

    // Nothing is converted between the kinds: true does not read as 1, nor 30 as true. The
    // fallbacks 7 and false are chosen to show the difference.
    EXPECT_EQ(RemoteSettings::GetInt("ReviewInGame", 7), 7);
    EXPECT_EQ(RemoteSettings::GetBool("intervalWatchVideoAd", false), false);
}

TEST_F(RemoteSettingsTest, ResetDropsValuesSubscribersAndDeliveriesUnderWay) {
    RemoteSettings::Fetch({{"intervalWatchVideoAd", 30}});
    world.Step();
    // Left undelivered on purpose, so the reset has something under way to drop.
    RemoteSettings::Fetch({{"intervalWatchVideoAd", 60}});

    engine::StaticState::ResetAll();
    world.Step();

    // This is the check that catches a surviving delivery. The probe could not, because the reset
    // also removed its subscription; its single entry comes from the first fetch.
    EXPECT_FALSE(RemoteSettings::HasKey("intervalWatchVideoAd"));
    EXPECT_EQ(RemoteSettings::Updated.subscriberCount(), 0u);
    EXPECT_EQ(probe.frames.size(), 1u);
}

}  // namespace
