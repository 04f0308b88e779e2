/*
 * Runs the real scenes on a simulated Android device against an in-process backend server. The
 * game's client reaches that server through the front, which records its calls and can spoil them,
 * while the helpers that log in, grant or check the review speak to the server directly, so their
 * calls never appear among the recorded ones. StartServer has to come before anything that uses
 * the server or the front. Waiting is done by running frames with short real sleeps, because
 * answers arrive in real time.
 */
#include "tests/game/BackendSceneFixture.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/SceneManager.h"
#include "engine/core/SystemInfo.h"
#include "game/backend/PlayFabManager.h"
#include "game/backend/PlayFabStore.h"
#include "game/services/CheckInternetService.h"
#include "game/services/appodeal.h"
#include "sdk/backend/BackendClient.h"
#include "server/Storage.h"

namespace testing_support {

using Project::Common::Utils::PlayFab::PlayFabManager;
using nlohmann::json;

BackendSceneFixture::BackendSceneFixture() {
    world->application().platform = engine::RuntimePlatform::Android;
    world->systemInfo().deviceModel = "Model";
    world->systemInfo().operatingSystem = "OS 1";
    world->application().reachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    PlayFabManager::deploymentTitleId = titleId;
    network.SetLoadDelay(0);
    sdk::AdMediation::Install(&network);
    WriteLevels({kGrammar, kGrammar});
}

// The world goes first, while the ad network, front and server its objects may use still exist.
// The front goes before the server it forwards to.
BackendSceneFixture::~BackendSceneFixture() {
    world.reset();
    sdk::AdMediation::Install(nullptr);
    front.reset();
    if (server) server->Stop();
}

void BackendSceneFixture::StartServer(double rateLimit) {
    backend::BackendConfig config;
    config.titleId = titleId;
    config.rateLimit = rateLimit;
    config.clock = [this] { return serverClock.load(); };
    server = std::make_unique<backend::BackendServer>(
        std::move(config), backend::Storage::Open((folder.path() / "backend.db").string()), 0,
        backend::BackendServer::Connections::OnePerCall);
    // Port 0 lets the system pick a free port, so the base URL is read only after this call.
    server->Start("127.0.0.1", 0);
    front = std::make_unique<BackendFront>(server->baseUrl());
    sdk::BackendClient::settings().baseUrl = front->url();
    sdk::BackendClient::settings().timeout = clientTimeout;
    // The watcher probes the server itself, not the front, so Refuse and armed faults break the
    // client's calls while the device still counts as online.
    Project::Utils::CheckInternetService::deploymentSites = std::vector<std::string>(4, server->baseUrl() + "/");
}

void BackendSceneFixture::OpenMenu() {
    engine::SceneManager::LoadScene("menu");
    ui().RunFrames(3);
}

void BackendSceneFixture::RunUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        ui().RunFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed assertion leaves only this function. Callers go on, which is why ReadAccount falls
    // back to false when no answer came.
    ASSERT_TRUE(done());
}

bool BackendSceneFixture::AdsStarted() {
    return wordgame::appodeal::IsAlive() && wordgame::appodeal::Instance()->isInit;
}

bool BackendSceneFixture::ReadAccount() {
    std::optional<bool> result;
    PlayFabManager::Instance()->PlayFabStore()->GetCombinedInfo([&](bool ok) { result = ok; });
    RunUntil([&] { return result.has_value(); });
    return result.value_or(false);
}

int BackendSceneFixture::LoginAttempts() const {
    return log.Count(engine::LogLevel::Debug, "Using Android Device ID");
}

int BackendSceneFixture::ReviewGrants() {
    int grants = 0;
    for (const auto& call : front->Calls()) {
        if (call.method != "ExecuteCloudScript") continue;
        json sent = json::parse(call.body);
        // A script call with other arguments fails the test but is still counted.
        EXPECT_EQ(sent["FunctionName"], "getHACKItem");
        EXPECT_EQ(sent["FunctionParameter"], (json{{"packId", "review"}, {"catalogVersion", "1"}}));
        ++grants;
    }
    return grants;
}

void BackendSceneFixture::Refuse(bool refused) {
    sdk::BackendClient::settings().baseUrl =
        refused ? "http://127.0.0.1:" + std::to_string(UnusedLocalPort()) : front->url();
}

json BackendSceneFixture::ServerCall(const std::string& method, const json& body, const std::string& ticket) {
    httplib::Client client(server->baseUrl());
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    auto answer = client.Post(("/Client/" + method).c_str(), headers, body.dump(), "application/json");
    EXPECT_TRUE(answer && answer->status == 200) << method << ": " << (answer ? answer->body : "no answer");
    return answer ? json::parse(answer->body, nullptr, false).value("data", json::object()) : json::object();
}

// Uses the same device identifier as the game, so both reach one account.
std::string BackendSceneFixture::ServerLogin() {
    json login = {{"TitleId", titleId},
                  {"AndroidDeviceId", engine::SystemInfo::deviceUniqueIdentifier()},
                  {"CreateAccount", true}};
    return ServerCall("LoginWithAndroidDeviceID", login).value("SessionTicket", "");
}

void BackendSceneFixture::GrantReviewOnServer() {
    ServerCall("ExecuteCloudScript",
               {{"FunctionName", "getHACKItem"}, {"FunctionParameter", {{"packId", "review"}, {"catalogVersion", "1"}}}},
               ServerLogin());
}

bool BackendSceneFixture::ServerHasReview() {
    json payload = ServerCall("GetPlayerCombinedInfo", {{"InfoRequestParameters", {{"GetUserInventory", true}}}},
                              ServerLogin());
    // Missing keys read as null here, and looping over null runs zero times, so an account without
    // an inventory gives false.
    for (const auto& item : payload["InfoResultPayload"]["UserInventory"])
        if (item["ItemId"] == "review") return true;
    return false;
}

}  // namespace testing_support
