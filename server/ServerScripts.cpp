/*
 * Looks a server script up by name, checks the fields of its parameter object and returns the JSON
 * its caller expects. Run finds the function in a fixed table and calls it with the request's
 * context. The two grant names write to the account, the online check reads sessions, and the
 * others touch no storage: they check their fields at most and answer with a constant. A wrong
 * field or a refused grant becomes a ScriptError.
 */
#include "server/ServerScripts.h"

#include <functional>
#include <map>

#include "server/AccountRecords.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr const char* failed = "JavascriptException";

// Reads the script's parameter object the way a script would, failing as a script.
class Parameters {
public:
    // Keeps references to both arguments, so they must outlive this object; the scripts here use
    // it only within their own call.
    Parameters(const std::string& script, const json& parameter) : script_(script), parameter_(parameter) {}

    std::string Text(const char* name) const { return Field(name, &json::is_string, "a string").get<std::string>(); }
    bool Bool(const char* name) const { return Field(name, &json::is_boolean, "true or false").get<bool>(); }
    std::int64_t Int(const char* name) const {
        return Field(name, &json::is_number_integer, "a whole number").get<std::int64_t>();
    }

private:
    // The order of the tests matters: nlohmann's const operator[] needs an existing key, so the
    // object and contains checks come first. Nothing is converted: 3.0 is no whole number and
    // "true" in quotes is no boolean.
    const json& Field(const char* name, bool (json::*is)() const noexcept, const char* kind) const {
        if (!parameter_.is_object() || !parameter_.contains(name) || !(parameter_[name].*is)())
            throw ScriptError(failed, script_ + ": FunctionParameter." + name + " must be " + kind);
        return parameter_[name];
    }

    const std::string& script_;
    const json& parameter_;
};

// True when this call granted the item; false when the account had it granted before.
json Grant(const std::string& script, const json& parameter, CallContext& call) {
    Parameters fields(script, parameter);
    std::string itemId = fields.Text("packId");
    std::string version = fields.Text("catalogVersion");
    const Catalog::Item* item = call.config.catalog.Find(version, itemId);
    if (!item || !item->grantable)
        throw ScriptError(failed, script + ": \"" + itemId + "\" of catalog \"" + version + "\" cannot be granted");
    // Built once outside the transaction, so a repeat after a conflict stores this same instance.
    ItemRecord granted = item->NewInstance(call.now);
    return call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        // The grant record and the item commit together; if AddItem throws, the grant is rolled
        // back as well and can be tried again.
        if (!records.AddGrant(call.accountId, version, itemId)) return false;
        records.AddItem(call.accountId, granted);
        return true;
    });
}

// The reported figures are checked for type and then dropped; the result is JSON null.
json MatchEnded(const std::string& script, const json& parameter, CallContext&) {
    Parameters fields(script, parameter);
    for (const char* name : {"score", "kills", "deaths", "rating"}) fields.Int(name);
    fields.Bool("victory");
    return nullptr;
}

json UserOnlineStatus(const std::string& script, const json& parameter, CallContext& call) {
    std::string player = Parameters(script, parameter).Text("playFabId");
    return call.storage.Read(
        [&](SqlSession& session) { return AccountRecords(session).HasLiveSession(player, call.now); });
}

// Scripts over things this title does not sell (consumable packs, award boxes,
// upgradable items) answer "nothing happened" in their caller's shape.
json BuyConsumablesPack(const std::string& script, const json& parameter, CallContext&) {
    Parameters fields(script, parameter);
    fields.Text("type");
    fields.Bool("slot");
    return 0;
}

json ItemScript(const std::string& script, const json& parameter, CallContext&) {
    Parameters fields(script, parameter);
    fields.Text("itemId");
    fields.Text("catalogVersion");
    return false;
}

using Script = std::function<json(const std::string&, const json&, CallContext&)>;

const std::map<std::string, Script>& Scripts() {
    // Built on the first call and shared by all threads afterwards. In levelUpReward, json("{}")
    // is a string of two characters, not an empty object.
    static const std::map<std::string, Script> scripts = {
        {"getHACKItem", Grant},
        {"getHACKPack", Grant},
        {"levelUpReward", [](const std::string&, const json&, CallContext&) { return json("{}"); }},
        {"matchEnded", MatchEnded},
        {"buyConsumablesPack", BuyConsumablesPack},
        {"unlockAwardBoxes", [](const std::string&, const json&, CallContext&) { return json(0); }},
        {"accelerateItemNow", ItemScript},
        {"upgradeItem", ItemScript},
        {"userOnlineStatus", UserOnlineStatus},
        {"canChangeNickname", [](const std::string&, const json&, CallContext&) { return json(1); }},
    };
    return scripts;
}

}  // namespace

json ServerScripts::Run(const std::string& name, const json& parameter, CallContext& call) {
    auto found = Scripts().find(name);
    if (found == Scripts().end())
        throw ScriptError("CloudScriptNotFound", "No function named " + name + " was found to execute");
    return found->second(name, parameter, call);
}

}  // namespace backend
