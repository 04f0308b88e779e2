#include "app/EmbeddedBackend.h"

#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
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
}

EmbeddedBackend::~EmbeddedBackend() = default;

}  // namespace wordgame
