#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/ads/SimulatedAdNetwork.h"
#include "server/BackendServer.h"
#include "tests/game/BackendFront.h"
#include "tests/game/LevelSceneFixture.h"

namespace testing_support {

// The real scenes on Android, their backend client speaking through a front to
// our own backend server on 127.0.0.1, over a store in the test's folder and
// on a clock only the test moves. The connectivity watcher probes the server's
// home page: each successful probe starts the login while the client is not
// authenticated.
class BackendSceneFixture : public LevelSceneFixture {
protected:
    static constexpr const char* titleId = "7D3A";
    static constexpr double clientTimeout = 5;  // seconds

    BackendSceneFixture();
    ~BackendSceneFixture() override;

    // `rateLimit`: the server's calls per second per account (0: none).
    void StartServer(double rateLimit = 0);
    void OpenMenu();

    // Frames, with a little real time for the answers, until `done` holds (at most 10 s).
    void RunUntil(const std::function<bool()>& done);
    static bool AdsStarted();
    // The account's read, as the store makes it; whether it succeeded.
    bool ReadAccount();
    // Login attempts the watcher has started, whether or not they reached the front.
    int LoginAttempts() const;
    // The "review" grants the front passed on.
    int ReviewGrants();
    // Points the client at a port nothing listens on, or back at the front.
    void Refuse(bool refused);

    // This device's account on the server, past the front: made if missing, given
    // "review" by the grant script, or asked whether it has it.
    void GrantReviewOnServer();
    bool ServerHasReview();

    std::atomic<std::int64_t> serverClock{1'767'225'600'000};  // 2026-01-01T00:00:00Z
    std::unique_ptr<backend::BackendServer> server;
    std::unique_ptr<BackendFront> front;
    sdk::SimulatedAdNetwork network;

private:
    nlohmann::json ServerCall(const std::string& method, const nlohmann::json& body, const std::string& ticket = {});
    std::string ServerLogin();
};

}  // namespace testing_support
