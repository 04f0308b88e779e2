/*
 * Turns stored account records and the title's configuration into the JSON that calls answer with.
 * A combined read goes in two stages: ReadRequest turns the client's flags and name lists into a
 * Request, then Build calls one builder for each part asked for. The builders keep no state
 * between calls and read what they need through the AccountRecords passed in. Where a part has
 * private content, self decides whether it is left out, and leaving it out raises no error.
 */
#include "server/PlayerPayload.h"

#include <algorithm>

#include "server/RequestFields.h"
#include "server/TimeText.h"

namespace backend {

using nlohmann::json;

namespace {

// An absent filter lets every name through, while an empty list lets none through, so the two must
// not be merged into one case. The search is linear and case-sensitive.
bool Wanted(const std::optional<std::vector<std::string>>& filter, const std::string& name) {
    return !filter || std::find(filter->begin(), filter->end(), name) != filter->end();
}

// The nested braces become a JSON object because each inner pair starts with a string.
json EntityKey(const std::string& id) {
    return {{"Id", id}, {"Type", "title_player_account"}, {"TypeString", "title_player_account"}};
}

// Both tests must pass: the key is wanted, and the reader is the owner or the entry is exactly
// "Public". If a is private and b public, another player asking for a and b gets only b, with no
// sign that a exists.
json UserData(AccountRecords& records, const std::string& accountId,
              const std::optional<std::vector<std::string>>& keys, bool self) {
    // Starting from an explicit object makes an empty result {} in the answer; a default json
    // value would be null.
    json data = json::object();
    for (const auto& [key, entry] : records.UserData(accountId))
        if (Wanted(keys, key) && (self || entry.permission == "Public"))
            data[key] = {{"Value", entry.value},
                         {"LastUpdated", TimeText::Format(entry.lastUpdated)},
                         {"Permission", entry.permission}};
    return data;
}

}  // namespace

// A null pointer gives a Request with every flag off, for which Build returns just the two version
// numbers. A field of the wrong type throws from RequestFields, so no half-read Request gets out.
PlayerPayload::Request PlayerPayload::ReadRequest(const json* parameters) {
    Request request;
    if (!parameters) return request;
    RequestFields fields(*parameters, "InfoRequestParameters.");
    // Absent and null flags both count as false. The lists below stay optional instead, since
    // absent there means no filter.
    auto flag = [&](const char* name) { return fields.Bool(name).value_or(false); };
    request.accountInfo = flag("GetUserAccountInfo");
    request.inventory = flag("GetUserInventory");
    request.currency = flag("GetUserVirtualCurrency");
    request.userData = flag("GetUserData");
    request.readOnlyData = flag("GetUserReadOnlyData");
    request.characterInventories = flag("GetCharacterInventories");
    request.characterList = flag("GetCharacterList");
    request.titleData = flag("GetTitleData");
    request.statistics = flag("GetPlayerStatistics");
    request.profile = flag("GetPlayerProfile");
    request.userDataKeys = fields.TextList("UserDataKeys");
    request.titleDataKeys = fields.TextList("TitleDataKeys");
    request.statisticNames = fields.TextList("PlayerStatisticNames");
    return request;
}

// Parts that were not asked for have no key at all. The caller must work out self correctly,
// because nothing here compares the reader with the account.
json PlayerPayload::Build(AccountRecords& records, const Account& account, const Request& request,
                          const BackendConfig& config, bool self) {
    json payload = json::object();
    payload["UserDataVersion"] = account.dataVersion;
    payload["UserReadOnlyDataVersion"] = 0;
    if (request.accountInfo) payload["AccountInfo"] = AccountInfo(records, account, self);
    // Inventory and balances need both the flag and self. For another player's account the key is
    // missing, which differs from the empty array an owner without items gets.
    if (request.inventory && self) payload["UserInventory"] = Items(records, account.id);
    if (request.currency && self) {
        payload["UserVirtualCurrency"] = Balances(records, account.id, config);
        payload["UserVirtualCurrencyRechargeTimes"] = json::object();
    }
    // User data is not blocked for other players as a whole; self goes along so that UserData can
    // filter entry by entry.
    if (request.userData) payload["UserData"] = UserData(records, account.id, request.userDataKeys, self);
    // This part and the two character lists get fixed empty values without a storage read, so a
    // client that asks for them still finds a key of the right JSON type.
    if (request.readOnlyData) payload["UserReadOnlyData"] = json::object();
    if (request.characterInventories) payload["CharacterInventories"] = json::array();
    if (request.characterList) payload["CharacterList"] = json::array();
    if (request.titleData) payload["TitleData"] = TitleData(config, request.titleDataKeys);
    // Statistics and the profile below do not depend on self, so anything added to them becomes
    // visible to other players.
    if (request.statistics) payload["PlayerStatistics"] = Statistics(records, account.id, request.statisticNames);
    if (request.profile) {
        json profile = {{"PlayerId", account.id}, {"TitleId", config.titleId}};
        if (account.displayName) profile["DisplayName"] = *account.displayName;
        payload["PlayerProfile"] = profile;
    }
    return payload;
}

// Fields up to the self check go to everyone who asks; those after it go to the owner alone.
// Optional values that are unset are left out, not sent as null.
json PlayerPayload::AccountInfo(AccountRecords& records, const Account& account, bool self) {
    std::string created = TimeText::Format(account.created);
    json titleInfo = {{"Origination", account.origination},
                      {"Created", created},
                      {"FirstLogin", created},
                      {"isBanned", false},
                      {"TitlePlayerAccount", EntityKey(account.id)}};
    if (account.lastLogin) titleInfo["LastLogin"] = TimeText::Format(*account.lastLogin);
    if (account.displayName) titleInfo["DisplayName"] = *account.displayName;
    json info = {{"PlayFabId", account.id}, {"Created", created}, {"TitleInfo", titleInfo}};
    if (account.username) info["Username"] = *account.username;
    if (!self) return info;
    // The owner gets PrivateInfo even without an email, then as an empty object. The login ids
    // below appear only for the kinds LoginOf finds.
    info["PrivateInfo"] = account.email ? json{{"Email", *account.email}} : json::object();
    if (auto id = records.LoginOf(account.id, "custom")) info["CustomIdInfo"] = {{"CustomId", *id}};
    if (auto id = records.LoginOf(account.id, "android")) info["AndroidDeviceInfo"] = {{"AndroidDeviceId", *id}};
    if (auto id = records.LoginOf(account.id, "ios")) info["IosDeviceInfo"] = {{"IosDeviceId", *id}};
    return info;
}

json PlayerPayload::Item(const ItemRecord& item) {
    json record = {{"ItemId", item.itemId},
                   {"ItemInstanceId", item.instanceId},
                   {"CatalogVersion", item.catalogVersion},
                   {"PurchaseDate", TimeText::Format(item.purchaseDate)},
                   {"UnitPrice", item.unitPrice}};
    if (item.itemClass) record["ItemClass"] = *item.itemClass;
    if (item.displayName) record["DisplayName"] = *item.displayName;
    if (item.remainingUses) record["RemainingUses"] = *item.remainingUses;
    if (item.unitCurrency) record["UnitCurrency"] = *item.unitCurrency;
    return record;
}

json PlayerPayload::Items(AccountRecords& records, const std::string& accountId) {
    json items = json::array();
    for (const auto& item : records.Items(accountId)) items.push_back(Item(item));
    return items;
}

// Begins with a copy of the catalogue's amounts and overwrites each one that has a stored balance.
// With catalogue amounts A = 100 and B = 5 and a stored A of 40, the result is A = 40 and B = 5. A
// stored code that the catalogue lacks is added as well.
std::map<std::string, std::int64_t> PlayerPayload::Balances(AccountRecords& records, const std::string& accountId,
                                                            const BackendConfig& config) {
    std::map<std::string, std::int64_t> balances = config.catalog.currencies();
    for (const auto& [code, balance] : records.Balances(accountId)) balances[code] = balance;
    return balances;
}

json PlayerPayload::TitleData(const BackendConfig& config, const std::optional<std::vector<std::string>>& keys) {
    json data = json::object();
    // Each value goes out as a string: a text setting is copied as it is, since dump would put
    // quotes around it, and other types are written as JSON text, so the number 5 becomes "5".
    for (const auto& [key, value] : config.remoteSettings.items())
        if (Wanted(keys, key)) data[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return data;
}

// Names that have no stored statistic are skipped, so the answer can be shorter than the list
// asked for.
json PlayerPayload::Statistics(AccountRecords& records, const std::string& accountId,
                               const std::optional<std::vector<std::string>>& names) {
    json statistics = json::array();
    for (const auto& statistic : records.Statistics(accountId))
        if (Wanted(names, statistic.name))
            statistics.push_back(
                {{"StatisticName", statistic.name}, {"Value", statistic.value}, {"Version", statistic.version}});
    return statistics;
}

}  // namespace backend
