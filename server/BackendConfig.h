#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/Catalog.h"

namespace backend {

// What one title's server answers with, and its limits.
struct BackendConfig {
    std::string titleId;  // 4 hexadecimal characters; logins must carry it
    Catalog catalog = Catalog::Default();
    nlohmann::json news = nlohmann::json::array();           // GetTitleNews, newest first
    nlohmann::json remoteSettings = nlohmann::json::object();  // /remote-settings.json, and the title data
    std::int64_t ticketLifetimeSeconds = 24 * 60 * 60;
    double rateLimit = 0;  // calls per second per account (per address before login); 0 = no limit
    bool allowClientCurrency = false;  // Add/SubtractUserVirtualCurrency from the client
    size_t bodyLimit = 256 * 1024;     // bytes of a request body
    std::function<std::int64_t()> clock;  // milliseconds since 1970 (UTC); the system clock when empty
    // Where the server's own lines go (faults inside calls); called from its threads. Nothing when empty.
    std::function<void(const std::string&)> log;

    static bool IsTitleId(const std::string& text);
    // A whole JSON file; throws std::runtime_error naming the file when it cannot be read or parsed.
    static nlohmann::json ReadJsonFile(const std::filesystem::path& path);
    // Throw std::runtime_error naming the file at fault.
    static nlohmann::json LoadNews(const std::filesystem::path& path);
    static nlohmann::json LoadRemoteSettings(const std::filesystem::path& path);
};

}  // namespace backend
