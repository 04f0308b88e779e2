#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sdk/remote/RemoteSettings.h"

namespace sdk {

// The remote settings written as JSON: one object of key → 32-bit integer or
// boolean. The deployment profile's defaults and the fetched document share it.
class RemoteSettingsDocument {
public:
    // The first fault found: the key it sits at (empty for the whole document) and what is wrong.
    struct Fault : std::runtime_error {
        Fault(std::string key, const std::string& problem);
        std::string key;
        std::string problem;
    };

    static RemoteSettings::Values Read(const nlohmann::json& document);
    // Parses text first; unreadable JSON is a fault of the whole document.
    static RemoteSettings::Values Parse(const std::string& text);
    static std::string Write(const RemoteSettings::Values& values);
};

}  // namespace sdk
