#include "app/EmbeddedBackend.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/WebRequestWorker.h"
#include "server/BackendConfig.h"
#include "server/BackendServer.h"
#include "server/Storage.h"

namespace wordgame {
namespace {

// The game is its only client, and a probe every 2 s its only call at rest:
// answered on the listening thread, it wakes one thread instead of two.
constexpr size_t serverThreads = 0;

nlohmann::json SettingsDocument(const sdk::RemoteSettings::Values& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) std::visit([&](auto item) { document[key] = item; }, value);
    return document;
}

// A folder only this user may enter: in the user's runtime folder, which a
// killed game's leaves with the session, or else in the temporary folder.
std::filesystem::path MakePrivateFolder() {
    std::vector<std::filesystem::path> parents;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') parents.emplace_back(runtime);
    std::error_code noTemporaryFolder;
    parents.push_back(std::filesystem::temp_directory_path(noTemporaryFolder));
    for (const auto& parent : parents) {
        std::string folder = (parent / "wordgame-XXXXXX").string();
        if (mkdtemp(folder.data())) return folder;
    }
    return {};
}

}  // namespace

EmbeddedBackend::EmbeddedBackend(sdk::DeploymentProfile& profile, const std::filesystem::path& dataFolder,
                                 engine::MainThreadQueue& mainThread) {
    if (!profile.embeddedBackend) return;
    if (!backend::BackendConfig::IsTitleId(profile.titleId))
        throw std::runtime_error("embedded backend: the profile's titleId \"" + profile.titleId +
                                 "\" is not 4 hexadecimal characters");
    backend::BackendConfig config;
    config.titleId = profile.titleId;
    config.remoteSettings = SettingsDocument(profile.remoteSettings);
    config.log = [&mainThread](const std::string& line) {
        mainThread.Post([line] { engine::Log::Warning("embedded backend: " + line); });
    };
    std::string database = (dataFolder / profile.embeddedBackend->database).string();
    server_ = std::make_unique<backend::BackendServer>(std::move(config), backend::Storage::Open(database),
                                                       serverThreads, backend::BackendServer::Connections::OnePerCall);
    server_->Start("127.0.0.1", profile.embeddedBackend->port);
    profile.UseBackend(server_->baseUrl());
    engine::Log::Debug("embedded backend on " + server_->baseUrl() + ", accounts in " + database);
    ReachThroughSocket();
}

// The game's own calls, the probe every 2 s among them, go through a Unix
// socket beside the port: a TCP connection's handshake and teardown were most
// of a call's cost at rest. Without a folder for it the calls keep to TCP.
void EmbeddedBackend::ReachThroughSocket() {
    socketFolder_ = MakePrivateFolder();
    if (socketFolder_.empty()) {
        engine::Log::Debug("embedded backend: no folder for its socket, calls keep to TCP");
        return;
    }
    try {
        std::filesystem::path socket = socketFolder_ / "backend.sock";
        server_->StartLocal(socket.string());
        engine::WebRequestWorker::ReachThroughSocket(server_->baseUrl(), socket.string());
        socketPath_ = socket;
    } catch (const std::runtime_error& error) {
        engine::Log::Debug(std::string("embedded backend: calls keep to TCP: ") + error.what());
    }
}

EmbeddedBackend::~EmbeddedBackend() {
    if (!server_) return;
    engine::WebRequestWorker::ForgetSocket(server_->baseUrl());
    server_.reset();
    std::error_code ignored;
    if (!socketFolder_.empty()) std::filesystem::remove_all(socketFolder_, ignored);
}

}  // namespace wordgame
