/*
 * Starts the embedded backend from the local deployment profile and checks it from outside, over
 * TCP and over its Unix socket. The backend's constructor writes the address it got into the
 * profile it is given, so the tests read the profile after construction. Each test uses fresh
 * temporary data folders.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/socket.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/EmbeddedBackend.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

// WORDGAME_CONTENT_DIR names the content folder; without it the path is relative to the working
// directory.
sdk::DeploymentProfile LocalProfile() {
    const char* content = std::getenv("WORDGAME_CONTENT_DIR");
    return sdk::DeploymentProfile::Load(std::filesystem::path(content ? content : "content") / "deployment/local.json");
}

TEST(EmbeddedBackendTest, TheLocalProfileStartsAServerItsAddressesReach) {
    // Declared before the backend, so the folder and queue are destroyed after it.
    testing_support::TempFolder data;
    engine::MainThreadQueue mainThread;
    sdk::DeploymentProfile profile = LocalProfile();
    wordgame::EmbeddedBackend backend(profile, data.path(), mainThread);

    ASSERT_TRUE(profile.backendUrl.starts_with("http://127.0.0.1:")) << profile.backendUrl;
    httplib::Client client(profile.backendUrl);
    for (const auto& site : profile.probeSites) {
        // The client already holds the base address, so only the path is passed; this counts on
        // probe sites starting with backendUrl.
        auto probe = client.Get(site.substr(profile.backendUrl.size()).c_str());
        ASSERT_TRUE(probe) << site;
        EXPECT_EQ(probe->status, 200) << site;
    }
    // The data folder is new and holds no account, so the login has to ask for one.
    json login = {{"TitleId", profile.titleId}, {"AndroidDeviceId", "device"}, {"CreateAccount", true}};
    auto answer = client.Post("/Client/LoginWithAndroidDeviceID", login.dump(), "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    // An idle connection would hold the game's exit until the server let it go.
    EXPECT_EQ(answer->get_header_value("Connection"), "close");
    EXPECT_TRUE(std::filesystem::exists(data.path() / profile.embeddedBackend->database));
    auto settings = client.Get("/remote-settings.json");
    ASSERT_TRUE(settings);
    EXPECT_EQ(json::parse(settings->body)["intervalWatchVideoAd"], 600);
}

TEST(EmbeddedBackendTest, TheGameReachesItThroughASocketThatGoesWithIt) {
    testing_support::TempFolder data;
    engine::MainThreadQueue mainThread;
    sdk::DeploymentProfile profile = LocalProfile();
    // Outlives the inner block, whose end destroys the backend, so the path can be checked
    // afterwards.
    std::filesystem::path socket;
    {
        wordgame::EmbeddedBackend backend(profile, data.path(), mainThread);
        socket = backend.socketPath();
        ASSERT_FALSE(socket.empty()) << "the calls kept to TCP";
        httplib::Client client(socket.string());
        // With AF_UNIX httplib takes the host text as a socket path.
        client.set_address_family(AF_UNIX);
        auto status = client.Get("/status");
        ASSERT_TRUE(status);
        EXPECT_EQ(status->status, 200);
    }
    EXPECT_FALSE(std::filesystem::exists(socket.parent_path())) << socket;
}

TEST(EmbeddedBackendTest, TwoGamesGetTwoPorts) {
    testing_support::TempFolder first, second;
    engine::MainThreadQueue mainThread;
    sdk::DeploymentProfile a = LocalProfile(), b = LocalProfile();
    // Both run at once, so one fixed port could not serve the two.
    wordgame::EmbeddedBackend one(a, first.path(), mainThread), two(b, second.path(), mainThread);
    EXPECT_NE(a.backendUrl, b.backendUrl);
}

TEST(EmbeddedBackendTest, AProfileWithoutItStartsNothing) {
    testing_support::TempFolder data;
    engine::MainThreadQueue mainThread;
    sdk::DeploymentProfile profile = LocalProfile();
    // With embeddedBackend unset the constructor must leave the address alone and write nothing to
    // the data folder.
    profile.embeddedBackend.reset();
    profile.backendUrl = "https://backend.example.com";
    wordgame::EmbeddedBackend backend(profile, data.path(), mainThread);
    EXPECT_EQ(profile.backendUrl, "https://backend.example.com");
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

}  // namespace
