#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/core/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/backend/PlayFabManager.h"
#include "game/backend/PlayFabStore.h"
#include "game/services/appodeal.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/backend/BackendClient.h"
#include "server/BackendServer.h"
#include "server/Storage.h"
#include "tests/game/LevelSceneFixture.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;
using Project::Common::Utils::PlayFab::PlayFabManager;

namespace {

// What the front in front of our server does to the calls that reach it.
enum class Fault {
    None,
    Garbage,   // 200 with a body that is not JSON
    HtmlPage,  // a proxy's 502 page
    CutShort,  // the server's answer, its connection closed halfway through the body
    Busy,      // 503 with the service's error envelope
    Slow,      // the server's answer, after the client has given up
};

// A front on 127.0.0.1 that passes calls to our server, or, while a fault is
// armed, answers the next ones with what the server itself cannot produce.
class FaultFront {
public:
    static constexpr int slowMilliseconds = 1000;

    explicit FaultFront(std::string backendUrl) : backendUrl_(std::move(backendUrl)) {
        local_.server().Post(R"(/Client/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request.matches[1], request, response);
        });
    }

    void Arm(Fault fault, int calls = 1) {
        std::lock_guard lock(mutex_);
        fault_ = fault;
        armed_ = calls;
    }
    int Calls(const std::string& method) {
        std::lock_guard lock(mutex_);
        return calls_[method];
    }
    std::string url() const { return local_.url(); }

private:
    Fault Next(const std::string& method) {
        std::lock_guard lock(mutex_);
        ++calls_[method];
        if (armed_ == 0) return Fault::None;
        --armed_;
        return fault_;
    }

    void Answer(const std::string& method, const httplib::Request& request, httplib::Response& response) {
        switch (Next(method)) {
            case Fault::Garbage: return response.set_content("%%% not json", "application/json");
            case Fault::HtmlPage:
                response.status = 502;
                return response.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
            case Fault::Busy:
                response.status = 503;
                return response.set_content(
                    R"({"code":503,"status":"ServiceUnavailable","error":"ServiceUnavailable","errorCode":1123,)"
                    R"("errorMessage":"The service is busy"})",
                    "application/json");
            case Fault::Slow:
                std::this_thread::sleep_for(std::chrono::milliseconds(slowMilliseconds));
                return Forward(method, request, response);
            case Fault::CutShort: {
                Forward(method, request, response);
                auto body = std::make_shared<std::string>(response.body);
                response.body.clear();
                return response.set_content_provider(
                    body->size(), "application/json", [body](size_t, size_t, httplib::DataSink& sink) {
                        sink.write(body->data(), body->size() / 2);
                        return false;  // closes the connection
                    });
            }
            case Fault::None: return Forward(method, request, response);
        }
    }

    void Forward(const std::string& method, const httplib::Request& request, httplib::Response& response) const {
        httplib::Client server(backendUrl_);
        httplib::Headers headers;
        if (request.has_header("X-Authorization"))
            headers.emplace("X-Authorization", request.get_header_value("X-Authorization"));
        auto answer = server.Post(("/Client/" + method).c_str(), headers, request.body,
                                  request.get_header_value("Content-Type").c_str());
        if (!answer) {
            response.status = 500;
            return;
        }
        response.status = answer->status;
        if (answer->has_header("Retry-After")) response.set_header("Retry-After", answer->get_header_value("Retry-After"));
        response.set_content(answer->body, answer->get_header_value("Content-Type").c_str());
    }

    std::string backendUrl_;
    testing_support::LocalHttpServer local_;
    std::mutex mutex_;
    Fault fault_ = Fault::None;
    int armed_ = 0;
    std::map<std::string, int> calls_;
};

const char* const redFailure = "<b><color=red>PlayFabStore::OnPlayFabCallbackError ";

// The real scenes, logged in through the front to our own server on 127.0.0.1.
class BackendFaultsFixture : public testing_support::LevelSceneFixture {
protected:
    static constexpr double clientTimeout = 5;
    static constexpr double slowClientTimeout = 0.3;

    BackendFaultsFixture() {
        world->application().platform = RuntimePlatform::Android;
        world->systemInfo().deviceModel = "Model";
        world->systemInfo().operatingSystem = "OS 1";
        PlayFabManager::deploymentTitleId = titleId;
        network_.SetLoadDelay(0);
        sdk::AdMediation::Install(&network_);
        WriteLevels({kGrammar, kGrammar});
    }
    ~BackendFaultsFixture() override {
        world.reset();
        sdk::AdMediation::Install(nullptr);
        front_.reset();
        if (server_) server_->Stop();
    }

    void StartServer(double rateLimit) {
        backend::BackendConfig config;
        config.titleId = titleId;
        config.rateLimit = rateLimit;
        config.clock = [this] { return serverClock_.load(); };
        server_ = std::make_unique<backend::BackendServer>(
            std::move(config), backend::Storage::Open((folder.path() / "backend.db").string()), 8,
            backend::BackendServer::Connections::OnePerCall);
        server_->Start("127.0.0.1", 0);
        front_ = std::make_unique<FaultFront>(server_->baseUrl());
        sdk::BackendClient::settings().baseUrl = front_->url();
        sdk::BackendClient::settings().timeout = clientTimeout;
    }

    // Frames, with a little real time for the answers, until `done` holds (at most 10 s).
    void RunUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            ui().RunFrames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    static bool AdsStarted() { return wordgame::appodeal::IsAlive() && wordgame::appodeal::Instance()->isInit; }

    // The account's read, as the store makes it; whether it succeeded.
    bool ReadAccount() {
        std::optional<bool> result;
        PlayFabManager::Instance()->PlayFabStore()->GetCombinedInfo([&](bool ok) { result = ok; });
        RunUntil([&] { return result.has_value(); });
        return result.value_or(false);
    }

    // Points the client at a port nothing listens on, or back at the front.
    void Refuse(bool refused) {
        sdk::BackendClient::settings().baseUrl =
            refused ? "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) : front_->url();
    }

    static constexpr const char* titleId = "7D3A";
    std::atomic<std::int64_t> serverClock_{1'767'225'600'000};  // 2026-01-01T00:00:00Z, moved by the test only
    std::unique_ptr<backend::BackendServer> server_;
    std::unique_ptr<FaultFront> front_;
    sdk::SimulatedAdNetwork network_;
};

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

class BackendFaultsTest : public BackendFaultsFixture, public ::testing::WithParamInterface<FaultCase> {
protected:
    BackendFaultsTest() { StartServer(GetParam().rateLimit); }
};

// Each fault: a red warning line naming it, once per call; the client logs
// in again only when asked; the level goes on, its progress kept; and once
// the fault is gone a later call succeeds.
TEST_P(BackendFaultsTest, AFaultMidLevelIsReportedAndPlayGoesOn) {
    const FaultCase& c = GetParam();
    SceneManager::LoadScene("menu");
    RunUntil(AdsStarted);
    EnterLevel(0);
    Compose("мама");
    ASSERT_EQ(PlayerPrefs::GetInt("openWords0"), 1);

    log.Expect(LogLevel::Warning, std::string(redFailure));
    log.Expect(LogLevel::Warning, c.says);
    front_->Arm(c.fault, c.times);
    Refuse(c.refused);
    if (c.fault == Fault::Slow) sdk::BackendClient::settings().timeout = slowClientTimeout;
    if (c.expires) serverClock_ += std::int64_t(25) * 60 * 60 * 1000;
    const int sentBefore = front_->Calls("GetPlayerCombinedInfo");
    for (int call = 0; call < c.times; ++call) {
        log.Clear();
        EXPECT_FALSE(ReadAccount());
        EXPECT_EQ(log.Count(LogLevel::Warning, redFailure), 1) << "call " << call;
        EXPECT_EQ(log.Count(LogLevel::Warning, c.says), 1) << "call " << call;
    }
    EXPECT_EQ(front_->Calls("GetPlayerCombinedInfo") - sentBefore, c.sent);
    EXPECT_EQ(PlayFabManager::Instance()->IsClientAuthenticated(), c.staysLoggedIn);

    ui().RunFrames(300);
    EXPECT_EQ(front_->Calls("LoginWithAndroidDeviceID"), 1) << "no login by itself";
    Compose("рама");
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), std::string("main"));

    Refuse(false);
    sdk::BackendClient::settings().timeout = clientTimeout;
    if (c.rateLimit > 0) {
        // The client holds the call back for Retry-After by its own clock; the server counts by its own.
        serverClock_ += 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
    if (!c.staysLoggedIn) {
        PlayFabManager::Instance()->LogIn();
        RunUntil([] { return PlayFabManager::Instance()->IsClientAuthenticated(); });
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


// A login that fails: a warning with the reason, no ads, no second attempt by
// itself; the levels play all the same.
struct LoginFaultCase {
    const char* name;
    Fault fault = Fault::None;
    const char* says = "";
    const char* titleId = "7D3A";  // the profile's; the server's is 7D3A
    bool refused = false;
};

void PrintTo(const LoginFaultCase& c, std::ostream* out) { *out << c.name; }

class BackendLoginFaultsTest : public BackendFaultsFixture, public ::testing::WithParamInterface<LoginFaultCase> {
protected:
    BackendLoginFaultsTest() { StartServer(0); }
};

TEST_P(BackendLoginFaultsTest, AFailedLoginIsReportedOnceAndPlayGoesOn) {
    const LoginFaultCase& c = GetParam();
    PlayFabManager::deploymentTitleId = c.titleId;
    front_->Arm(c.fault);
    Refuse(c.refused);
    log.Expect(LogLevel::Warning, c.says);
    SceneManager::LoadScene("menu");
    auto* login = PlayFabManager::Instance()->PlayFabLogin();
    RunUntil([&] { return log.Count(LogLevel::Warning, c.says) > 0; });
    EnterLevel(0);
    ui().RunFrames(300);
    Compose("мама");
    EXPECT_EQ(PlayerPrefs::GetInt("openWords0"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.says), 1);
    EXPECT_EQ(front_->Calls("LoginWithAndroidDeviceID"), c.refused ? 0 : 1) << "no login by itself";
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
