#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "sdk/config/DeploymentProfile.h"

namespace backend {
class BackendServer;
}

namespace wordgame {

// The backend server inside the game's process, when the profile asks for one
// (embeddedBackend): it listens on 127.0.0.1, keeps its accounts in the data
// folder, and the profile's {backend} addresses then point at it. The game
// speaks to it over HTTP only, through a Unix socket beside the port when it
// can; its threads hand their log lines to the main thread through the queue.
class EmbeddedBackend {
public:
    // Starts nothing when the profile has no embeddedBackend. Throws std::runtime_error when it cannot start.
    EmbeddedBackend(sdk::DeploymentProfile& profile, const std::filesystem::path& dataFolder,
                    engine::MainThreadQueue& mainThread);
    ~EmbeddedBackend();
    EmbeddedBackend(const EmbeddedBackend&) = delete;
    EmbeddedBackend& operator=(const EmbeddedBackend&) = delete;

    // The Unix socket the game's calls go through; empty when they keep to TCP.
    const std::filesystem::path& socketPath() const { return socketPath_; }

private:
    void ReachThroughSocket();

    std::unique_ptr<backend::BackendServer> server_;
    std::filesystem::path socketFolder_;  // empty when it has none
    std::filesystem::path socketPath_;
};

}  // namespace wordgame
