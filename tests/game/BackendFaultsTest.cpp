#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/PlayFabManager.h"
#include "sdk/backend/BackendClient.h"
#include "tests/game/BackendSceneFixture.h"

using namespace engine;
using Project::Common::Utils::PlayFab::PlayFabManager;

namespace {

using testing_support::Fault;

const char* const redFailure = "<b><color=red>PlayFabStore::OnPlayFabCallbackError ";
constexpr double slowClientTimeout = 0.3;  // seconds; the front's slow answers come after a second

// One row of the client's table of faults, met while a level is being played.
struct FaultCase {
    const char* name;
    Fault fault = Fault::None;
    int times = 1;             // calls the fault meets in a row, each reported once
    int sent = 1;              // of those, the calls that reach the front: nothing is retried
    const char* says = "";     // in the red warning line
    bool staysLoggedIn = true;
    bool refused = false;      // the client is pointed at a port nothing listens on
    bool expires = false;      // the server's clock passes the ticket's lifetime
    double rateLimit = 0;      // the server's calls per second per account
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class BackendFaultsTest : public testing_support::BackendSceneFixture,
                          public ::testing::WithParamInterface<FaultCase> {
protected:
    BackendFaultsTest() { StartServer(GetParam().rateLimit); }
};

// Each fault: a red warning line naming it, once per call; the client logs
// in again only when its ticket is gone, at the watcher's next successful
// probe; the level goes on, its progress kept; and once the fault is gone a
// later call succeeds.
TEST_P(BackendFaultsTest, AFaultMidLevelIsReportedAndPlayGoesOn) {
    const FaultCase& c = GetParam();
    SceneManager::LoadScene("menu");
    RunUntil(AdsStarted);
    EnterLevel(0);
    Compose("мама");
    ASSERT_EQ(PlayerPrefs::GetInt("openWords0"), 1);

    log.Expect(LogLevel::Warning, std::string(redFailure));
    log.Expect(LogLevel::Warning, c.says);
    front->Arm(c.fault, c.times);
    Refuse(c.refused);
    if (c.fault == Fault::Slow) sdk::BackendClient::settings().timeout = slowClientTimeout;
    if (c.expires) serverClock += std::int64_t(25) * 60 * 60 * 1000;
    const int sentBefore = front->CallCount("GetPlayerCombinedInfo");
    for (int call = 0; call < c.times; ++call) {
        log.Clear();
        EXPECT_FALSE(ReadAccount());
        EXPECT_EQ(log.Count(LogLevel::Warning, redFailure), 1) << "call " << call;
        EXPECT_EQ(log.Count(LogLevel::Warning, c.says), 1) << "call " << call;
    }
    EXPECT_EQ(front->CallCount("GetPlayerCombinedInfo") - sentBefore, c.sent);
    EXPECT_EQ(PlayFabManager::Instance()->IsClientAuthenticated(), c.staysLoggedIn);

    ui().RunFrames(300);
    if (!c.staysLoggedIn) RunUntil([] { return PlayFabManager::Instance()->IsClientAuthenticated(); });
    EXPECT_EQ(front->CallCount("LoginWithAndroidDeviceID"), c.staysLoggedIn ? 1 : 2)
        << "logged in again only once the ticket is gone";
    Compose("рама");
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), std::string("main"));

    Refuse(false);
    sdk::BackendClient::settings().timeout = clientTimeout;
    if (c.rateLimit > 0) {
        // The client holds the call back for Retry-After by its own clock; the server counts by its own.
        serverClock += 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
    EXPECT_TRUE(ReadAccount());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackendFaultsTest,
    ::testing::Values(
        FaultCase{.name = "Garbage", .fault = Fault::Garbage, .says = "is not readable (HTTP 200"},
        FaultCase{.name = "HtmlErrorPage", .fault = Fault::HtmlPage, .says = "is not readable (HTTP 502"},
        FaultCase{.name = "TruncatedBody", .fault = Fault::CutShort, .says = "no answer from the backend"},
        FaultCase{.name = "TwoServiceUnavailable", .fault = Fault::Busy, .times = 2, .sent = 2,
                  .says = "The service is busy"},
        FaultCase{.name = "RefusedConnection", .sent = 0, .says = "no answer from the backend", .refused = true},
        FaultCase{.name = "Timeout", .fault = Fault::Slow, .says = "timed out"},
        FaultCase{.name = "TicketExpiresMidSession", .says = "The session ticket is unknown or has expired",
                  .staysLoggedIn = false, .expires = true},
        // The server's 429, then the client's own refusal until Retry-After has passed.
        FaultCase{.name = "RateLimitBurst", .times = 2, .says = "wait", .rateLimit = 1}),
    [](const auto& info) { return std::string(info.param.name); });


// A login that fails: a warning with the reason for each attempt, one at each
// successful probe of the watcher, no ads; the levels play all the same.
struct LoginFaultCase {
    const char* name;
    Fault fault = Fault::None;
    const char* says = "";
    const char* titleId = "7D3A";  // the profile's; the server's is 7D3A
    bool refused = false;
};

void PrintTo(const LoginFaultCase& c, std::ostream* out) { *out << c.name; }

class BackendLoginFaultsTest : public testing_support::BackendSceneFixture,
                               public ::testing::WithParamInterface<LoginFaultCase> {
protected:
    BackendLoginFaultsTest() { StartServer(0); }
};

TEST_P(BackendLoginFaultsTest, AFailedLoginIsReportedAtEachAttemptAndPlayGoesOn) {
    const LoginFaultCase& c = GetParam();
    PlayFabManager::deploymentTitleId = c.titleId;
    front->Arm(c.fault, 1000);  // every attempt meets it
    Refuse(c.refused);
    log.Expect(LogLevel::Warning, c.says);
    SceneManager::LoadScene("menu");
    auto* login = PlayFabManager::Instance()->PlayFabLogin();
    RunUntil([&] { return log.Count(LogLevel::Warning, c.says) > 0; });
    EnterLevel(0);
    RunUntil([&] { return LoginAttempts() >= 2; });  // tried again at a later probe
    Compose("мама");
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 1);
    RunUntil([&] { return !login->isLoggingIn; });  // no attempt half done
    EXPECT_EQ(log.Count(LogLevel::Warning, c.says), LoginAttempts()) << "one warning per attempt";
    EXPECT_EQ(front->CallCount("LoginWithAndroidDeviceID"), c.refused ? 0 : LoginAttempts());
    EXPECT_FALSE(login->isLoggingIn);
    EXPECT_FALSE(PlayFabManager::Instance()->IsClientAuthenticated());
    EXPECT_FALSE(AdsStarted());
}

INSTANTIATE_TEST_SUITE_P(
    Table, BackendLoginFaultsTest,
    ::testing::Values(LoginFaultCase{.name = "WrongTitleId", .says = "the request's TitleId is not this server's title",
                                     .titleId = "0BAD"},
                      LoginFaultCase{.name = "Garbage", .fault = Fault::Garbage, .says = "is not readable (HTTP 200"},
                      LoginFaultCase{.name = "RefusedConnection", .says = "Couldn't connect", .refused = true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
