/*
 * Runs the menu and level scenes against a local server and checks how the player's account is
 * handled. Opening the menu leads to a device-ID login, then a read of the account, then a
 * reconciliation of the "review" item, and the ads start after that. A front between client and
 * server records the calls and can disturb them. Answers arrive over real HTTP, so the tests wait
 * for conditions with RunUntil and use fixed frame counts mainly to show that nothing more
 * happens.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/PlayFabManager.h"
#include "game/shell/SceneLoaderController.h"
#include "sdk/backend/BackendClient.h"
#include "tests/game/BackendSceneFixture.h"

using namespace engine;
using Project::Common::Utils::PlayFab::PlayFabManager;
using testing_support::Fault;
using Json = nlohmann::json;

namespace {

// The menu, the level, the account: the real scenes against our own backend server on 127.0.0.1.
class BackendAccountTest : public testing_support::BackendSceneFixture {
protected:
    BackendAccountTest() { StartServer(); }
    // Checks after each test of this class, and of those derived from it, that no session ticket
    // handed out by a login was written to the log.
    ~BackendAccountTest() override {
        for (const auto& call : front->Calls()) {
            // Parsing without exceptions gives a discarded value for an answer that is not JSON;
            // `contains` is false on it, so such an answer is skipped, as are error answers
            // without "data".
            Json answer = Json::parse(call.answer, nullptr, false);
            if (!call.method.starts_with("Login") || !answer.contains("data")) continue;
            std::string ticket = answer["data"].value("SessionTicket", "");
            for (const auto& line : log.lines()) EXPECT_EQ(line.message.find(ticket), std::string::npos) << line.message;
        }
    }
};

TEST_F(BackendAccountTest, TheMenuLogsInWithTheDeviceIdReadsTheAccountAndStartsTheAds) {
    OpenMenu();
    RunUntil(AdsStarted);
    auto calls = front->Calls();
    // Stops here if calls are missing, since the lines below index the first two.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "LoginWithAndroidDeviceID");
    Json login = Json::parse(calls[0].body);
    EXPECT_EQ(login["AndroidDeviceId"], SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(login["AndroidDevice"], "Model");
    EXPECT_EQ(login["OS"], "OS 1");
    EXPECT_EQ(login["CreateAccount"], true);
    EXPECT_EQ(login["TitleId"], titleId);
    EXPECT_EQ(calls[1].method, "GetPlayerCombinedInfo");
    // The account read has to carry the very ticket that the login returned.
    EXPECT_EQ(calls[1].authorization, Json::parse(calls[0].answer)["data"]["SessionTicket"]);
    EXPECT_TRUE(PlayFabManager::Instance()->logined);
    EXPECT_TRUE(PlayFabManager::Instance()->IsClientAuthenticated());
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "LOGIIIIIIN"));

    // Back to the menu: no second subscription, no second login.
    EnterLevel(0);
    wordgame::SceneLoaderController::Instance()->LoadMenu();
    // Leaves time for an unwanted second login to reach the front and be counted.
    ui().RunFrames(120);
    EXPECT_EQ(front->CallCount("LoginWithAndroidDeviceID"), 1);
    EXPECT_EQ(front->CallCount("GetPlayerCombinedInfo"), 1);
}

// Either side's "review" ends up on both sides; a failed read reconciles nothing but still starts the ads.
struct ReviewCase {
    const char* name;
    int combinedStatus;  // 200: the account's inventory; 503: the read fails
    // The server holds the item before the login.
    bool onAccount;
    bool onDevice;
    bool granted;  // getHACKItem "review" sent
    bool onDeviceAfter;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const ReviewCase& c, std::ostream* out) { *out << c.name; }

class ReviewReconciliationTest : public BackendAccountTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewReconciliationTest, EndsOnBothSides) {
    const ReviewCase& c = GetParam();
    // Both sides are prepared before the menu opens, because opening it sets off the login and the
    // read.
    if (c.onAccount) GrantReviewOnServer();
    if (c.combinedStatus != 200) {
        // Limited to one call of this method, so the login before it passes undisturbed.
        front->Arm(Fault::Busy, 1, "GetPlayerCombinedInfo");
        log.Expect(LogLevel::Warning, "PlayFabStore::OnPlayFabCallbackError");
    }
    if (c.onDevice) PlayerPrefs::SetInt("review", 1);
    OpenMenu();
    RunUntil(AdsStarted);
    if (c.granted) RunUntil([&] {  // answered, so the server holds the grant
        auto calls = front->Calls();
        return std::any_of(calls.begin(), calls.end(),
                           [](const auto& call) { return call.method == "ExecuteCloudScript" && !call.answer.empty(); });
    });
    // A few more frames, so that a surplus second grant would be counted.
    ui().RunFrames(10);
    EXPECT_EQ(ReviewGrants(), c.granted ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::HasKey("review"), c.onDeviceAfter);
    // In ReadFails the device has the item and the account does not, and it stays that way: with
    // nothing read, nothing is sent.
    EXPECT_EQ(ServerHasReview(), c.onAccount || c.granted);
}

// Four rows pair account and device under a good read, and the fifth fails the read. Only
// DeviceOnly sends a grant; AccountOnly instead writes the item to the device.
INSTANTIATE_TEST_SUITE_P(Cases, ReviewReconciliationTest,
                         ::testing::Values(ReviewCase{"NeitherSide", 200, false, false, false, false},
                                           ReviewCase{"DeviceOnly", 200, false, true, true, true},
                                           ReviewCase{"AccountOnly", 200, true, false, false, true},
                                           ReviewCase{"BothSides", 200, true, true, false, true},
                                           ReviewCase{"ReadFails", 503, false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The classic menu hooks the same login once per process and does the same after it.
TEST_F(BackendAccountTest, TheClassicMenuLogsInOnceSendsTheDevicesReviewAndStartsTheAds) {
    UseClassicScenes();
    PlayerPrefs::SetInt("review", 1);
    OpenMenu();
    RunUntil(AdsStarted);
    // Waited for separately, as started ads do not prove that the grant has reached the front.
    RunUntil([&] { return ReviewGrants() > 0; });
    EXPECT_EQ(ReviewGrants(), 1);
    // Taken after the first login; an equal count after the second visit shows that the menu did
    // not subscribe again.
    size_t subscribers = PlayFabManager::Instance()->PlayFabLogin()->OnLoginSuccess.subscriberCount();

    EnterLevel(0);
    wordgame::SceneLoaderController::Instance()->LoadMenu();
    ui().RunFrames(120);
    EXPECT_EQ(PlayFabManager::Instance()->PlayFabLogin()->OnLoginSuccess.subscriberCount(), subscribers);
    EXPECT_EQ(front->CallCount("LoginWithAndroidDeviceID"), 1);
    EXPECT_EQ(front->CallCount("GetPlayerCombinedInfo"), 1);
    EXPECT_TRUE(ServerHasReview());
}

// The handler needs nothing of the menu: a login that lands while a level is open still reconciles and starts the ads.
TEST_F(BackendAccountTest, ALoginArrivingDuringALevelStillStartsTheAds) {
    GrantReviewOnServer();
    // The delay is stored apart from the armed fault and read when the call arrives, so it must be
    // set before the menu opens. 300 ms lets the level open first.
    front->SlowBy(300);
    front->Arm(Fault::Slow, 1, "LoginWithAndroidDeviceID");
    OpenMenu();
    EnterLevel(1);
    // Guards the premise: had the login already finished, the test would prove nothing about
    // levels.
    EXPECT_FALSE(AdsStarted());
    RunUntil(AdsStarted);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), std::string("main"));
    EXPECT_EQ(PlayerPrefs::GetInt("review"), 1);
}

// On the desktop the device-ID login fails before any request, once for the process.
TEST_F(BackendAccountTest, TheDesktopHasNoDeviceIdLogin) {
    world->application().platform = RuntimePlatform::Desktop;
    OpenMenu();
    auto* login = PlayFabManager::Instance()->PlayFabLogin();
    RunUntil([&] { return login->isLoggingIn; });
    // A second attempt, made directly, which must not send a request either.
    PlayFabManager::Instance()->LogIn();
    ui().RunFrames(30);
    EXPECT_TRUE(front->Calls().empty());
    EXPECT_FALSE(AdsStarted());
    EXPECT_FALSE(PlayFabManager::Instance()->logined);
}

TEST_F(BackendAccountTest, LoginErrorsAreMapped) {
    struct Case {
        std::string body;
        int status;
        std::string message;
    };
    // Builds an error answer. `details` names the offending field, so "Password" gives
    // "errorDetails": {"Password": ["bad"]}; left empty, the key is absent.
    auto failure = [](int errorCode, const std::string& details = {}) {
        Json body = {{"code", 400}, {"status", "BadRequest"}, {"error", "E"}, {"errorCode", errorCode},
                     {"errorMessage", "went wrong"}};
        if (!details.empty()) body["errorDetails"] = {{details, {"bad"}}};
        return body.dump();
    };
    // Code 1000 is told apart by the field in its details. Without one, and for 1005, the message
    // falls back to the general form, "Error 400: went wrong".
    const Case cases[] = {
        {failure(1001), 400,
         "Account Not Found, you must have a linked PlayFab account. Start by registering a new account or using "
         "your device id"},
        {failure(1000, "Password"), 400, "Invalid Password"},
        {failure(1000, "Username"), 400, "Invalid Username"},
        {failure(1000), 400, "Error 400: went wrong"},
        {failure(1002), 403, "Account Banned"},
        {failure(1005), 400, "Error 400: went wrong"},
    };
    auto* manager = PlayFabManager::Instance();
    auto* login = manager->PlayFabLogin();
    // Static because the handler is turned into a plain function pointer by the unary plus, and
    // such a lambda cannot capture a local.
    static std::string lastFail;
    login->OnLoginFail.Add(+[](std::string message) { lastFail = message; });
    ui().RunFrames(2);  // the manager starts and subscribes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.Expect(LogLevel::Warning, c.message);
        // Emptied before each attempt, or the wait below would end at once on the previous case's
        // message.
        lastFail.clear();
        front->ArmAnswer(c.status, c.body);
        login->LogIn();
        RunUntil([&] { return !lastFail.empty(); });
        EXPECT_EQ(lastFail, c.message);
        EXPECT_TRUE(login->android_id.empty());
        EXPECT_FALSE(login->isLoggingIn);
        EXPECT_FALSE(manager->logined);
        // A failed login leaves the manager ready to try again, which the next round of this loop
        // depends on.
        EXPECT_TRUE(manager->CanLogIn());
    }
}

}  // namespace
