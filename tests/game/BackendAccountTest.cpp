#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/PlayFabManager.h"
#include "game/services/appodeal.h"
#include "game/shell/SceneLoaderController.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/backend/BackendClient.h"
#include "tests/game/LevelSceneFixture.h"
#include "tests/support/CannedBackend.h"

using namespace engine;
using Project::Common::Utils::PlayFab::PlayFabManager;
using testing_support::CannedBackend;
using Json = nlohmann::json;

namespace {

const std::string kTicket = "TICKET-never-logged";

std::string LoginAnswer() {
    return CannedBackend::Success(R"({"SessionTicket":")" + kTicket + R"(","PlayFabId":"P1","NewlyCreated":true})");
}

std::string Inventory(bool withReview) {
    std::string items = withReview ? R"([{"ItemId":"review","ItemInstanceId":"I1","DisplayName":"Review"}])" : "[]";
    return CannedBackend::Success(R"({"PlayFabId":"P1","InfoResultPayload":{"UserInventory":)" + items + "}}");
}

std::string ScriptAnswer(const std::string& result = "null") {
    return CannedBackend::Success(R"({"FunctionName":"f","Revision":1,"FunctionResult":)" + result + "}");
}

// The menu, the level, the account: the real scenes against a stand-in backend on 127.0.0.1.
class BackendAccountTest : public testing_support::LevelSceneFixture {
protected:
    BackendAccountTest() {
        world->application().platform = RuntimePlatform::Android;
        world->systemInfo().deviceModel = "Model";
        world->systemInfo().operatingSystem = "OS 1";
        world->time().utcSeconds = [] { return int64_t(1'800'000'000); };
        PlayFabManager::deploymentTitleId = "7D3A";
        sdk::BackendClient::settings().baseUrl = backend.url();
        sdk::BackendClient::settings().timeout = 2;
        network.SetLoadDelay(0);
        sdk::AdMediation::Install(&network);
        WriteLevels({"театр\tтетя тест", "театр\tтетя тест"});
        backend.Fallback([](const CannedBackend::Call& call) {
            if (call.method == "LoginWithAndroidDeviceID") return CannedBackend::Answer{200, LoginAnswer()};
            if (call.method == "GetPlayerCombinedInfo") return CannedBackend::Answer{200, Inventory(false)};
            return CannedBackend::Answer{200, ScriptAnswer()};
        });
    }
    ~BackendAccountTest() override {
        world.reset();
        sdk::AdMediation::Install(nullptr);
        for (const auto& line : log.lines()) EXPECT_EQ(line.message.find(kTicket), std::string::npos) << line.message;
    }

    // Frames, with a little real time for the backend's answers, until `done` holds (at most 10 s).
    void RunUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            ui().RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    void OpenMenu() {
        SceneManager::LoadScene("menu");
        ui().RunFrames(3);
    }
    static bool AdsStarted() { return wordgame::appodeal::IsAlive() && wordgame::appodeal::Instance()->isInit; }

    CannedBackend backend;
    sdk::SimulatedAdNetwork network;
};

TEST_F(BackendAccountTest, TheMenuLogsInWithTheDeviceIdReadsTheAccountAndStartsTheAds) {
    OpenMenu();
    RunUntil(AdsStarted);
    auto calls = backend.Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "LoginWithAndroidDeviceID");
    Json login = Json::parse(calls[0].body);
    EXPECT_EQ(login["AndroidDeviceId"], SystemInfo::deviceUniqueIdentifier());
    EXPECT_EQ(login["AndroidDevice"], "Model");
    EXPECT_EQ(login["OS"], "OS 1");
    EXPECT_EQ(login["CreateAccount"], true);
    EXPECT_EQ(login["TitleId"], "7D3A");
    EXPECT_EQ(calls[1].method, "GetPlayerCombinedInfo");
    EXPECT_EQ(calls[1].authorization, kTicket);
    EXPECT_TRUE(PlayFabManager::Instance()->logined);
    EXPECT_TRUE(PlayFabManager::Instance()->IsClientAuthenticated());
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "LOGIIIIIIN"));

    // Back to the menu: no second subscription, no second login.
    EnterLevel(0);
    wordgame::SceneLoaderController::Instance()->LoadMenu();
    ui().RunFrames(120);
    EXPECT_EQ(backend.CallCount("LoginWithAndroidDeviceID"), 1u);
    EXPECT_EQ(backend.CallCount("GetPlayerCombinedInfo"), 1u);
}

// Either side's "review" ends up on both sides; a failed read reconciles nothing but still starts the ads.
struct ReviewCase {
    const char* name;
    int combinedStatus;  // 200: the inventory below; else a failure
    bool onAccount;
    bool onDevice;
    bool granted;  // getHACKItem "review" sent
    bool onDeviceAfter;
};

void PrintTo(const ReviewCase& c, std::ostream* out) { *out << c.name; }

class ReviewReconciliationTest : public BackendAccountTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewReconciliationTest, EndsOnBothSides) {
    const ReviewCase& c = GetParam();
    backend.Queue({200, LoginAnswer()});
    if (c.combinedStatus == 200) {
        backend.Queue({200, Inventory(c.onAccount)});
    } else {
        backend.Queue({c.combinedStatus, CannedBackend::Failure(c.combinedStatus, "ServiceUnavailable", 1123,
                                                                "ServiceUnavailable", "busy")});
        log.Expect(LogLevel::Warning, "PlayFabStore::OnPlayFabCallbackError");
    }
    if (c.onDevice) PlayerPrefs::SetInt("review", 1);
    OpenMenu();
    RunUntil(AdsStarted);
    if (c.granted) RunUntil([&] { return backend.CallCount("ExecuteCloudScript") > 0; });
    ui().RunFrames(10);
    size_t grants = 0;
    for (const auto& call : backend.Calls()) {
        if (call.method != "ExecuteCloudScript") continue;
        Json sent = Json::parse(call.body);
        EXPECT_EQ(sent["FunctionName"], "getHACKItem");
        EXPECT_EQ(sent["FunctionParameter"], (Json{{"packId", "review"}, {"catalogVersion", "1"}}));
        ++grants;
    }
    EXPECT_EQ(grants, c.granted ? 1u : 0u);
    EXPECT_EQ(PlayerPrefs::HasKey("review"), c.onDeviceAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviewReconciliationTest,
                         ::testing::Values(ReviewCase{"NeitherSide", 200, false, false, false, false},
                                           ReviewCase{"DeviceOnly", 200, false, true, true, true},
                                           ReviewCase{"AccountOnly", 200, true, false, false, true},
                                           ReviewCase{"BothSides", 200, true, true, false, true},
                                           ReviewCase{"ReadFails", 503, false, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler needs nothing of the menu: a login that lands while a level is open still reconciles and starts the ads.
TEST_F(BackendAccountTest, ALoginArrivingDuringALevelStillStartsTheAds) {
    backend.Queue({200, LoginAnswer(), "application/json", "", 300});
    backend.Queue({200, Inventory(true)});
    OpenMenu();
    EnterLevel(1);
    EXPECT_FALSE(AdsStarted());
    RunUntil(AdsStarted);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), std::string("main"));
    EXPECT_EQ(PlayerPrefs::GetInt("review"), 1);
}

// On the desktop the device-ID login fails before any request, once for the process.
TEST_F(BackendAccountTest, TheDesktopHasNoDeviceIdLogin) {
    world->application().platform = RuntimePlatform::Desktop;
    OpenMenu();
    ui().RunFrames(30);
    auto* login = PlayFabManager::Instance()->PlayFabLogin();
    EXPECT_TRUE(login->isLoggingIn);
    PlayFabManager::Instance()->LogIn();
    ui().RunFrames(30);
    EXPECT_EQ(backend.CallCount(), 0u);
    EXPECT_FALSE(AdsStarted());
    EXPECT_FALSE(PlayFabManager::Instance()->logined);
}

TEST_F(BackendAccountTest, LoginErrorsAreMapped) {
    struct Case {
        std::string body;
        int status;
        std::string message;
    };
    auto failure = [](int errorCode, const std::string& details = {}) {
        Json body = Json::parse(CannedBackend::Failure(400, "BadRequest", errorCode, "E", "went wrong"));
        if (!details.empty()) body["errorDetails"] = {{details, {"bad"}}};
        return body.dump();
    };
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
    static std::string lastFail;
    login->OnLoginFail.Add(+[](std::string message) { lastFail = message; });
    ui().RunFrames(2);  // the manager starts and subscribes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        log.Expect(LogLevel::Warning, c.message);
        lastFail.clear();
        backend.Queue({c.status, c.body});
        login->LogIn();
        RunUntil([&] { return !lastFail.empty(); });
        EXPECT_EQ(lastFail, c.message);
        EXPECT_TRUE(login->android_id.empty());
        EXPECT_FALSE(login->isLoggingIn);
        EXPECT_FALSE(manager->logined);
        EXPECT_TRUE(manager->CanLogIn());
    }
}

// A ticket that stops counting mid-session: a red warning, the client is no
// longer authenticated, nothing logs in again by itself, and play goes on.
TEST_F(BackendAccountTest, AnExpiredTicketMidSessionLeavesPlayAlone) {
    OpenMenu();
    RunUntil(AdsStarted);
    EnterLevel(0);
    PlayerPrefs::SetInt("level", 0);
    size_t logins = backend.CallCount("LoginWithAndroidDeviceID");
    backend.Queue({401, CannedBackend::Failure(401, "Unauthorized", 1153, "ExpiredAuthToken", "ticket expired")});
    log.Expect(LogLevel::Warning, "<b><color=red>PlayFabStore::OnPlayFabCallbackError ticket expired</color></b>");
    bool answered = false;
    PlayFabManager::Instance()->PlayFabStore()->GetCombinedInfo([&](bool) { answered = true; });
    RunUntil([&] { return answered; });
    EXPECT_FALSE(PlayFabManager::Instance()->IsClientAuthenticated());
    ui().RunFrames(300);
    EXPECT_EQ(backend.CallCount("LoginWithAndroidDeviceID"), logins);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), std::string("main"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 0);
    // The next login, when the watcher asks for one, goes out.
    PlayFabManager::Instance()->LogIn();
    RunUntil([&] { return PlayFabManager::Instance()->IsClientAuthenticated(); });
    EXPECT_EQ(backend.CallCount("LoginWithAndroidDeviceID"), logins + 1);
}

}  // namespace
