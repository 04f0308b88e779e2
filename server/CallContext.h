#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "server/BackendConfig.h"
#include "server/RequestFields.h"
#include "server/Storage.h"

namespace backend {

// What a call's handler works with: the request, the caller, the time, the storage and the title.
struct CallContext {
    const nlohmann::json& body;
    RequestFields fields;
    std::string accountId;  // the ticket's account; empty for the login calls
    std::int64_t now;       // milliseconds since 1970 (UTC)
    Storage& storage;
    const BackendConfig& config;
};

struct Call {
    bool needsTicket = true;
    // Returns the envelope's data; throws ApiError to answer with an error.
    std::function<nlohmann::json(CallContext&)> handler;
};

using CallTable = std::map<std::string, Call, std::less<>>;

}  // namespace backend
