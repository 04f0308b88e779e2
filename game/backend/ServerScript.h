#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sdk/backend/BackendError.h"
#include "sdk/backend/BackendRecords.h"

namespace Project::Common::Utils::PlayFab {

// One run of a named server script, with the player-event option set. A
// script that failed on the backend answers with success and an error inside;
// that counts as a failure here, with the script's message.
class ServerScript {
public:
    using Result = std::optional<sdk::Json>;  // absent when the script returned nothing

    static void Run(const std::string& functionName, sdk::Json parameter,
                    std::function<void(const Result&)> onSuccess,
                    std::function<void(const sdk::BackendError&)> onFailure);

    // The result's text form: a text as it is, nothing as empty text, anything else as JSON.
    static std::string Text(const Result& result);
    // The result as a 32-bit integer: numbers, booleans and texts of digits; 0 otherwise.
    static std::int32_t Integer(const Result& result);
    static bool IsTrue(const Result& result);
};

}  // namespace Project::Common::Utils::PlayFab
