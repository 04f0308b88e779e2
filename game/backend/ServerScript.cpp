/*
 * Runs a named server script, sorts its answer into success or failure, and reads the returned
 * JSON as text, integer or flag. The client gets onFailure directly for requests that fail; a
 * script error inside an answered request is first turned into the same error type by
 * ScriptFailure. The readers accept an absent result and give empty text, 0 or false for it.
 */
#include "game/backend/ServerScript.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "sdk/backend/BackendClient.h"

namespace Project::Common::Utils::PlayFab {
namespace {

constexpr int kJavascriptException = 1099;

sdk::BackendError ScriptFailure(const std::string& functionName, const sdk::ScriptExecutionError& failure) {
    sdk::BackendError error;
    error.apiEndpoint = "/Client/ExecuteCloudScript";
    // The request itself was answered, hence 200, although the script failed.
    error.httpCode = 200;
    error.error = failure.Error.empty() ? "JavascriptException" : failure.Error;
    error.errorCode = kJavascriptException;
    error.errorMessage = functionName + ": " + failure.Message;
    return error;
}

// Clamping comes before the cast, since converting an out-of-range double to an integer is
// undefined: 3e9 gives 2147483647, and 2.5 rounds to 3.
std::int32_t Clamped(double value) {
    if (std::isnan(value)) return 0;
    return std::int32_t(std::clamp(std::round(value), double(std::numeric_limits<std::int32_t>::min()),
                                   double(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

void ServerScript::Run(const std::string& functionName, sdk::Json parameter,
                       std::function<void(const Result&)> onSuccess,
                       std::function<void(const sdk::BackendError&)> onFailure) {
    sdk::BackendClient::ExecuteCloudScript(
        {functionName, std::move(parameter), true},
        [functionName, onSuccess, onFailure](const sdk::ExecuteCloudScriptResult& result) {
            if (result.Error) {
                if (onFailure) onFailure(ScriptFailure(functionName, *result.Error));
            } else if (onSuccess) {
                onSuccess(result.FunctionResult);
            }
        },
        onFailure);
}

std::string ServerScript::Text(const Result& result) {
    if (!result) return {};
    // dump() would put quotes round a text, so strings are returned directly.
    if (result->is_string()) return result->get<std::string>();
    return result->dump();
}

std::int32_t ServerScript::Integer(const Result& result) {
    if (!result) return 0;
    if (result->is_boolean()) return result->get<bool>() ? 1 : 0;
    if (result->is_number()) return Clamped(result->get<double>());
    if (result->is_string()) {
        const std::string text = result->get<std::string>();
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must parse and fit: "-5" gives -5, while "12a", "+5" and "3000000000"
        // fall through to 0.
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return 0;
}

// The text "true" and the number 1 both count as false.
bool ServerScript::IsTrue(const Result& result) { return result && result->is_boolean() && result->get<bool>(); }

}  // namespace Project::Common::Utils::PlayFab
