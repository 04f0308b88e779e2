/*
 * Reads a player's profile and statistics and updates the player's own data. UpdateUserData first
 * turns the request into a DataChange, so malformed input is refused before storage is opened, and
 * then applies it in one Write that also raises the account's data version. The two reading calls
 * leave gathering the stored values to PlayerPayload.
 */
#include "server/PlayerDataCalls.h"

#include <algorithm>
#include <set>

#include "server/AccountRecords.h"
#include "server/ApiError.h"
#include "server/PlayerPayload.h"

namespace backend {
namespace {

using nlohmann::json;

json GetPlayerCombinedInfo(CallContext& call) {
    const json* parameters = call.fields.Object("InfoRequestParameters");
    if (!parameters) call.fields.Fail("InfoRequestParameters", "is required");
    PlayerPayload::Request request = PlayerPayload::ReadRequest(parameters);
    // Without PlayFabId the caller asks about itself. Another account may be named too; the last
    // argument of Build tells whether the target is the caller.
    std::string target = call.fields.Text("PlayFabId").value_or(call.accountId);
    return call.storage.Read([&](SqlSession& session) {
        AccountRecords records(session);
        auto account = records.FindAccount(AccountRecords::AccountKey::Id, target);
        if (!account) throw ApiError(errors::AccountNotFound, "Account not found");
        json payload = PlayerPayload::Build(records, *account, request, call.config, target == call.accountId);
        return json{{"PlayFabId", target}, {"InfoResultPayload", payload}};
    });
}

// Blanks inside the key stay: " a b " gives "a b", since the first non-blank is at 1 and the last
// at 3, which keeps 3 characters.
std::string Trimmed(const std::string& key) {
    const char* blanks = " \t\r\n";
    auto first = key.find_first_not_of(blanks);
    // A key of blanks alone has no first position, and substr with npos would throw
    // std::out_of_range.
    if (first == std::string::npos) return "";
    return key.substr(first, key.find_last_not_of(blanks) - first + 1);
}

// Data and KeysToRemove both pass through here, so " a" and "a" mean the same key in either.
// Trimming goes first, so " !a" is refused as well.
std::string DataKey(const CallContext& call, const std::string& field, const std::string& raw) {
    std::string key = Trimmed(raw);
    if (key.empty()) call.fields.Fail(field, "holds an empty key");
    if (key.starts_with("!")) call.fields.Fail(field, "holds a key that starts with \"!\": " + key);
    return key;
}

// What one UpdateUserData asks for: values to set and keys to delete.
struct DataChange {
    std::map<std::string, std::string> set;
    std::set<std::string> removed;
    // One permission for all the values this request sets; removals don't use it.
    std::string permission;
};

DataChange ReadChange(const CallContext& call) {
    DataChange change;
    change.permission = call.fields.Text("Permission").value_or("Private");
    if (change.permission != "Private" && change.permission != "Public")
        call.fields.Fail("Permission", "must be \"Private\" or \"Public\"");
    if (const json* data = call.fields.Object("Data")) {
        for (const auto& [raw, value] : data->items()) {
            std::string key = DataKey(call, "Data", raw);
            // Null deletes the key, while an empty string is stored as a value.
            if (value.is_null())
                change.removed.insert(key);
            else if (value.is_string())
                change.set[key] = value.get<std::string>();
            else
                call.fields.Fail("Data", "values must be strings or null: " + key);
        }
    }
    for (const auto& raw : call.fields.TextList("KeysToRemove").value_or(std::vector<std::string>{})) {
        std::string key = DataKey(call, "KeysToRemove", raw);
        // Compares trimmed keys, so setting "a" in Data and listing " a" in KeysToRemove is a
        // conflict.
        if (change.set.count(key)) call.fields.Fail("KeysToRemove", "names a key that Data sets: " + key);
        change.removed.insert(key);
    }
    return change;
}

json UpdateUserData(CallContext& call) {
    DataChange change = ReadChange(call);
    return call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        auto account = records.FindAccount(AccountRecords::AccountKey::Id, call.accountId);
        if (!account) throw ApiError(errors::AccountNotFound, "Account not found");
        for (const auto& [key, value] : change.set)
            records.PutUserData(call.accountId, key, {value, change.permission, call.now});
        for (const auto& key : change.removed) records.RemoveUserData(call.accountId, key);
        // Rises by one per call, however many keys the call names, even none: 4 becomes 5.
        std::int64_t version = account->dataVersion + 1;
        records.SetDataVersion(call.accountId, version);
        return json{{"DataVersion", version}};
    });
}

json GetPlayerStatistics(CallContext& call) {
    auto names = call.fields.TextList("StatisticNames");
    if (const json* versions = call.fields.Any("StatisticNameVersions")) {
        if (!versions->is_array()) call.fields.Fail("StatisticNameVersions", "must be a list");
        // A list must exist before push_back. An empty StatisticNameVersions therefore turns an
        // unset filter into an empty one.
        if (!names) names.emplace();
        for (const auto& entry : *versions) {
            if (!entry.is_object() || !entry.contains("StatisticName") || !entry["StatisticName"].is_string())
                call.fields.Fail("StatisticNameVersions", "entries need a StatisticName");
            // Only the name is read from an entry. StatisticNames ["a"] with an entry for "b"
            // gives ["a", "b"]; a name given in both appears twice.
            names->push_back(entry["StatisticName"].get<std::string>());
        }
    }
    return call.storage.Read([&](SqlSession& session) {
        AccountRecords records(session);
        return json{{"Statistics", PlayerPayload::Statistics(records, call.accountId, names)}};
    });
}

}  // namespace

// All three need a ticket, since each handler works with call.accountId.
void PlayerDataCalls::Register(CallTable& calls) {
    calls["GetPlayerCombinedInfo"] = {true, GetPlayerCombinedInfo};
    calls["UpdateUserData"] = {true, UpdateUserData};
    calls["GetPlayerStatistics"] = {true, GetPlayerStatistics};
}

}  // namespace backend
