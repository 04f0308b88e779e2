#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "server/CallContext.h"

namespace backend {

// A script that failed: it reaches the client inside a successful answer, as data.Error.
class ScriptError : public std::runtime_error {
public:
    ScriptError(std::string error, const std::string& message) : std::runtime_error(message), error_(std::move(error)) {}
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

// The server scripts the game calls, by function name, each with the result
// shape its caller reads. The grant scripts ("getHACKItem", "getHACKPack")
// grant only catalog items marked grantable, at most once per account: a
// client may not name whatever item it likes and get it.
class ServerScripts {
public:
    // The script's result; throws ScriptError.
    static nlohmann::json Run(const std::string& name, const nlohmann::json& parameter, CallContext& call);
};

}  // namespace backend
