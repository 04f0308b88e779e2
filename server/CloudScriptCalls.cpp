/*
 * Registers the call that runs a named server script with the request's parameter and packs its
 * value or its failure, with the time taken, into one result record.
 */
#include "server/CloudScriptCalls.h"

#include <chrono>

#include "server/ServerScripts.h"

namespace backend {
namespace {

using nlohmann::json;

json ExecuteCloudScript(CallContext& call) {
    std::string name = call.fields.RequiredText("FunctionName");
    const json* given = call.fields.Any("FunctionParameter");
    // A missing parameter becomes JSON null, so the script gets a JSON value either way.
    const json parameter = given ? *given : json(nullptr);
    auto started = std::chrono::steady_clock::now();
    json result = {{"FunctionName", name},
                   {"Revision", 1},
                   {"FunctionResultTooLarge", false},
                   {"Logs", json::array()},
                   {"LogsTooLarge", false},
                   {"MemoryConsumedBytes", 0},
                   {"APIRequestsIssued", 0},
                   {"HttpRequestsIssued", 0}};
    try {
        json value = ServerScripts::Run(name, parameter, call);
        // A null value leaves FunctionResult out. As it is set only after Run has returned, a
        // record never holds both FunctionResult and a script's Error.
        if (!value.is_null()) result["FunctionResult"] = std::move(value);
    } catch (const ScriptError& error) {
        // Only a ScriptError becomes data; other exceptions leave the handler.
        result["Error"] = {{"Error", error.error()}, {"Message", error.what()}, {"StackTrace", ""}};
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result["ExecutionTimeSeconds"] = seconds;
    result["ProcessorTimeSeconds"] = seconds;
    return result;
}

}  // namespace

void CloudScriptCalls::Register(CallTable& calls) { calls["ExecuteCloudScript"] = {true, ExecuteCloudScript}; }

}  // namespace backend
