/*
 * Loads the player's account data from the backend into the store's fields and sends changes back.
 * GetData starts two independent requests, the time and the catalog; the catalog's success asks
 * for the statistics, and their success asks for the combined info, so an error ends the chain at
 * that step. User data is edited locally through CommitUserData and leaves the device in
 * PushUserData. Script operations pass through RunScript, which needs a session, while purchases
 * and currency changes call the client directly and adjust the local copy when the reply arrives.
 */
#include "game/backend/PlayFabStore.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/backend/RedWarning.h"
#include "game/backend/ServerScript.h"
#include "game/backend/WhileAlive.h"
#include "sdk/backend/BackendClient.h"

namespace Project::Common::Utils::PlayFab {
namespace {

using engine::Log;
using sdk::BackendClient;
using sdk::BackendError;

// GetKeysToRemove erases user-data keys that are not listed here, so a new key must be added to
// survive a push made without an explicit removal list. The comparison is exact, including case.
const char* const kKeptUserDataKeys[] = {"Progress", "CurrentLoadout", "Loadouts", "Slots", "Items", "Weapons", "Info"};

// Tags of the universes and the names shown for them, looked for in this order.
const std::pair<const char*, const char*> kUniverses[] = {
    {"universe_classic", "Classic"}, {"universe_android", "Android"}, {"universe_ios", "iOS"}};

// Searches the list from front to back and returns a pointer into it, which is good only until the
// list is changed or replaced. The callers therefore copy the item or merely test the pointer at
// once.
template <class Item>
const Item* FindById(const std::optional<std::vector<Item>>& items, const std::string& itemId) {
    // A list that has not been loaded gives the same null as a missing item, and an empty id
    // matches nothing.
    if (!items || itemId.empty()) return nullptr;
    // The first match wins, so when the inventory holds several instances with one ItemId, the
    // earliest is found.
    auto found = std::find_if(items->begin(), items->end(), [&](const Item& item) { return item.ItemId == itemId; });
    return found == items->end() ? nullptr : &*found;
}

}  // namespace

// ---- reads ----

void PlayFabStore::GetCombinedInfo(std::function<void(bool)> onResult) {
    // Each flag set here pairs with one Apply call in the reply, so a further section needs both a
    // flag and a call.
    sdk::GetPlayerCombinedInfoRequest request;
    request.InfoRequestParameters.GetUserAccountInfo = true;
    request.InfoRequestParameters.GetUserData = true;
    request.InfoRequestParameters.GetUserVirtualCurrency = true;
    request.InfoRequestParameters.GetUserInventory = true;
    BackendClient::GetPlayerCombinedInfo(
        request,
        WhileAlive(*this,
                   [this, onResult](const sdk::GetPlayerCombinedInfoResult& result) {
                       // A reply without a payload is handled as one whose sections are all
                       // absent: user data and balances are emptied, while inventory and account
                       // info keep their earlier values.
                       const auto payload = result.InfoResultPayload.value_or(sdk::PlayerCombinedInfoResultPayload{});
                       ApplyUserData(payload.UserData);
                       ApplyCurrency(payload.UserVirtualCurrency);
                       ApplyInventory(payload.UserInventory);
                       ApplyAccountInfo(payload.AccountInfo);
                       // True means that the request succeeded, not that the sections held data.
                       // It comes after the four Apply calls, so the caller can read the new
                       // fields.
                       if (onResult) onResult(true);
                   }),
        WhileAlive(*this, [this, onResult](const BackendError& error) {
            // The fields are not touched on failure. Listeners of OnPlayFabError hear of it before
            // the caller gets false.
            OnPlayFabCallbackError(error);
            if (onResult) onResult(false);
        }));
}

// Replaces the local values instead of merging, so edits that were committed but not yet pushed
// are lost when this reply arrives.
void PlayFabStore::ApplyUserData(const std::optional<sdk::InOrder<sdk::UserDataRecord>>& data) {
    // The map is emptied in place and the pointer stays the same, so whoever shares the map sees
    // the new content too.
    userData->clear();
    if (!data || data->empty()) return Log::Debug("PlayFabStore::GetCombinedInfo No user data available");
    Log::Debug("PlayFabStore::GetCombinedInfo Got user data!");
    for (const auto& [key, record] : *data) (*userData)[key] = record.Value;
}

// Rebuilds the balances from the reply. A code missing from the reply disappears from the map, and
// no event is raised for it.
void PlayFabStore::ApplyCurrency(const std::optional<sdk::InOrder<std::int32_t>>& currency) {
    userVirtualCurrency.clear();
    if (!currency || currency->empty())
        return Log::Debug("PlayFabStore::GetCombinedInfo No user virtual currency available");
    Log::Debug("PlayFabStore::GetCombinedInfo Got user virtual currency:");
    for (const auto& [code, amount] : *currency) {
        userVirtualCurrency[code] = amount;
        Log::Debug(fmt::format("    {} = {}", code, amount));
        // A listener can read the balance of the code it is given; codes further on in the reply
        // are stored in later rounds.
        OnVirtualCurrencyChanged.Invoke(code);
    }
}

// Unlike user data and balances, an absent section leaves the previous inventory in place. A
// section that is present but empty does replace it, leaving a loaded list of zero items.
void PlayFabStore::ApplyInventory(const std::optional<std::vector<sdk::ItemInstance>>& inventory) {
    if (!inventory) return Log::Debug("PlayFabStore::GetCombinedInfo No user inventory available");
    Log::Debug("PlayFabStore::GetCombinedInfo Got user inventory:");
    for (const auto& item : *inventory)
        Log::Debug(fmt::format("    {}, {}, {}", item.ItemInstanceId, item.ItemId, item.DisplayName));
    userInventory = *inventory;
}

void PlayFabStore::ApplyAccountInfo(const std::optional<sdk::UserAccountInfo>& account) {
    if (!account) return Log::Debug("PlayFabStore::GetCombinedInfo No user AccountInfo available");
    Log::Debug("PlayFabStore::GetCombinedInfo Got user AccountInfo:");
    // Reached only with a record present, so a known account is not wiped by a reply that lacks
    // one.
    userAccountInfo = account;
}

// Refreshes the balances alone. The callback runs only when the reply holds at least one balance;
// an empty reply or an error ends without it.
void PlayFabStore::GetUserVirtualCurrency(Callback onSuccess) {
    sdk::GetPlayerCombinedInfoRequest request;
    request.InfoRequestParameters.GetUserVirtualCurrency = true;
    BackendClient::GetPlayerCombinedInfo(
        request,
        WhileAlive(*this,
                   [this, onSuccess](const sdk::GetPlayerCombinedInfoResult& result) {
                       // Cleared before the checks below, so an empty reply leaves no stale
                       // balances behind.
                       userVirtualCurrency.clear();
                       const auto* payload = result.InfoResultPayload ? &*result.InfoResultPayload : nullptr;
                       if (!payload || !payload->UserVirtualCurrency || payload->UserVirtualCurrency->empty())
                           return Log::Debug("PlayFabStore::GetUserVirtualCurrency No user virtual currency available");
                       Log::Debug("PlayFabStore::GetUserVirtualCurrency Got user virtual currency:");
                       for (const auto& [code, amount] : *payload->UserVirtualCurrency) {
                           userVirtualCurrency[code] = amount;
                           Log::Debug(fmt::format("    {} = {}", code, amount));
                       }
                       // A second loop, so that all balances are in place before the first
                       // listener runs. It walks the reply and not the member map, so a listener
                       // may change the map without disturbing the iteration.
                       for (const auto& entry : *payload->UserVirtualCurrency) OnVirtualCurrencyChanged.Invoke(entry.first);
                       if (onSuccess) onSuccess();
                   }),
        WhileAlive(*this, [this](const BackendError& error) { OnPlayFabCallbackError(error); }));
}

// The result tells whether a request was started, not whether the time has arrived. With a request
// still running or no session, it returns false and onSuccess is dropped, not queued.
bool PlayFabStore::GetPlayFabTime(Callback onSuccess) {
    if (timeIsUpdating || !BackendClient::IsClientLoggedIn()) return false;
    // Set before the request goes out, so that even an immediate reply would find it set and clear
    // it.
    timeIsUpdating = true;
    BackendClient::GetTime(WhileAlive(*this,
                                      [this, onSuccess](const sdk::GetTimeResult& result) {
                                          // Cleared first, so that the callback or a listener may
                                          // start the next time request.
                                          timeIsUpdating = false;
                                          serverDateTime = result.Time;
                                          // The offsets must be computed before the callback and
                                          // the event, whose receivers may call UtcNow().
                                          OnGetTimeSuccess();
                                          if (onSuccess) onSuccess();
                                          OnGetTimeChanged.Invoke();
                                      }),
                           WhileAlive(*this, [this](const BackendError& error) { OnGetTimeChangingCallbackFailed(error); }));
    return true;
}

// Both offsets are server time minus device time. If the server says 12:00:10 while the device
// reads 12:00:00 UTC and 14:00:00 local, the UTC offset is +10 seconds and the local one is minus
// 1:59:50.
void PlayFabStore::OnGetTimeSuccess() {
    localDateTimeDiff = serverDateTime - sdk::DateTime::Now();
    localDateTimeDiffUtc = serverDateTime - sdk::DateTime::UtcNow();
}

// Only the return from a pause matters: measuring again picks up a device clock that was changed
// meanwhile.
void PlayFabStore::OnApplicationPause(bool paused) {
    if (paused) return;
    GetPlayFabTime([] { Log::Debug("PlayFabStore: the backend time was updated on resume"); });
}

// Neither request waits for the other, so the time may arrive before or after the catalog. Without
// a session the time request is skipped, but the catalog request is still made.
void PlayFabStore::GetData() {
    GetCatalogData();
    GetPlayFabTime();
}

void PlayFabStore::GetCatalogData() {
    BackendClient::GetCatalogItems({CatalogName}, WhileAlive(*this,
                                                             [this](const sdk::GetCatalogItemsResult& result) {
                                                                 // Until this first assignment catalogItems has no
                                                                 // value, HasItemInCatalog returns false and
                                                                 // PurchasePlayFabItem does nothing.
                                                                 catalogItems = result.Catalog;
                                                                 Log::Debug(fmt::format("PlayFabStore::GetCatalogData {}",
                                                                                        result.Catalog.size()));
                                                                 // Asked for only once the catalog is stored, so the
                                                                 // catalog is already there when the inventory from
                                                                 // this chain comes in.
                                                                 GetPlayerStatistics();
                                                             }),
                                   WhileAlive(*this, [this](const BackendError& error) { OnPlayFabCallbackError(error); }));
}

// Replaces the local statistics with the backend's, dropping values that were set only through
// CommitStatistics.
void PlayFabStore::GetPlayerStatistics() {
    BackendClient::GetPlayerStatistics(
        {}, WhileAlive(*this,
                       [this](const sdk::GetPlayerStatisticsResult& result) {
                           statistics.clear();
                           if (result.Statistics.empty()) {
                               Log::Debug("PlayFabStore::GetPlayerStatistics No statistics available");
                           } else {
                               Log::Debug("PlayFabStore::GetPlayerStatistics Got statistics:");
                               for (const auto& statistic : result.Statistics) {
                                   // emplace keeps the first value for a repeated name: 3 followed
                                   // by 5 leaves 3, though both are logged.
                                   statistics.emplace(statistic.StatisticName, statistic.Value);
                                   Log::Debug(fmt::format("    {} = {}", statistic.StatisticName, statistic.Value));
                               }
                           }
                           // Runs even when there were no statistics. No result callback is
                           // passed, so the outcome shows only in the fields and events.
                           GetCombinedInfo();
                       }),
        WhileAlive(*this, [this](const BackendError& error) { OnPlayFabCallbackError(error); }));
}

// ---- local edits and the push ----

void PlayFabStore::CommitUserData(std::shared_ptr<UserData> data) {
    // A null map is ignored because the other methods dereference userData without checking it.
    // The pointer is taken over, not the content copied.
    if (data) userData = std::move(data);
}

// Adds or overwrites the key on the device only; PushUserData has to follow to send it.
void PlayFabStore::CommitUserData(const std::string& key, const std::string& value) { (*userData)[key] = value; }

// Changes the local copy only, and the next GetPlayerStatistics reply overwrites it.
void PlayFabStore::CommitStatistics(const std::string& key, std::int32_t value) { statistics[key] = value; }

// Without a map it sends the store's own, and without a removal list it cleans up through
// GetKeysToRemove. onDataUpdated runs on success only; a failure shows up as OnPlayFabError.
void PlayFabStore::PushUserData(std::shared_ptr<UserData> data, std::optional<std::vector<std::string>> keysToRemove,
                                Callback onDataUpdated) {
    // From here data and userData are the same map, so keys erased by the clean-up below also
    // vanish from what is sent. With Progress and Old stored, the request carries Progress and
    // lists Old for removal. A different map passed by the caller is sent with all its keys.
    if (!data) data = userData;
    // A list given by the caller, even an empty one, is used as it stands and skips the clean-up.
    if (!keysToRemove) keysToRemove = GetKeysToRemove();
    // The whole map is sent, not just the keys changed since the last push.
    sdk::UpdateUserDataRequest request{*data, keysToRemove, "Public"};
    BackendClient::UpdateUserData(
        request,
        WhileAlive(*this,
                   [onDataUpdated](const sdk::UpdateUserDataResult& result) {
                       Log::Debug(fmt::format("PlayFabStore::UpdateUserData Data updated! DataVersion = {}",
                                              result.DataVersion));
                       if (onDataUpdated) onDataUpdated();
                   }),
        WhileAlive(*this, [this](const BackendError& error) { OnPlayFabCallbackError(error); }));
}

// Does more than report: the keys it returns are also erased from userData, so a second call in a
// row finds nothing.
std::optional<std::vector<std::string>> PlayFabStore::GetKeysToRemove() {
    std::vector<std::string> removal;
    for (const auto& [key, value] : *userData)
        if (std::find(std::begin(kKeptUserDataKeys), std::end(kKeptUserDataKeys), key) == std::end(kKeptUserDataKeys))
            removal.push_back(key);
    // Erased in a separate pass, because erasing inside the loop above would invalidate its
    // iterator.
    for (const auto& key : removal) userData->erase(key);
    if (removal.empty()) return std::nullopt;
    return removal;
}

// ---- news and lookups ----

void PlayFabStore::UpdateTitleNews() {
    // The news goes to the log only; no field or event changes. Failures skip
    // OnPlayFabCallbackError as well, so OnPlayFabError is not raised.
    BackendClient::GetTitleNews(
        {5}, WhileAlive(*this,
                        [](const sdk::GetTitleNewsResult& result) {
                            std::string text;
                            for (size_t i = 0; i < result.News.size(); ++i) {
                                const auto& item = result.News[i];
                                // The index fills both places marked {0}, so the first line starts
                                // with "0. TitleNews[0]".
                                text += fmt::format(
                                    "{0}. TitleNews[{0}] : timeStamp = {1}; title = {2}; body = {3}; newsId = {4};\n",
                                    i, item.Timestamp.ToString(), item.Title, item.Body, item.NewsId);
                            }
                            Log::Debug("PlayFabStore::GetTitleNews. TitleNews =  \n" + text);
                        }),
        WhileAlive(*this, [](const BackendError& error) {
            std::string details;
            // The details are optional; without them the warning ends after "Details = ".
            if (error.errorDetails) {
                for (const auto& [key, values] : *error.errorDetails) {
                    details += " key: " + key + " value: ";
                    for (const auto& value : values) details += value + " ";
                    details += "\n";
                }
            }
            RedWarning("PlayFabStore::GetTitleNews Error. Details = " + details);
        }));
}

// False can also mean that the inventory has not been loaded yet.
bool PlayFabStore::HasItemInInventoty(const std::string& itemId) const { return FindById(userInventory, itemId); }

bool PlayFabStore::HasItemInCatalog(const std::string& itemId) const { return FindById(catalogItems, itemId); }

std::optional<sdk::ItemInstance> PlayFabStore::GetItemFromInventory(const std::string& itemId) const {
    // Checked here as well as in FindById, so that the log line below appears only after a real
    // search of a loaded list.
    if (!userInventory || itemId.empty()) return std::nullopt;
    if (const auto* item = FindById(userInventory, itemId)) return *item;
    Log::Debug("itemId " + itemId + " dont exist in inventory");
    return std::nullopt;
}

std::optional<sdk::CatalogItem> PlayFabStore::GetItemFromCatalog(const std::string& itemId) const {
    if (const auto* item = FindById(catalogItems, itemId)) return *item;
    return std::nullopt;
}

// The table's order decides, not that of the tags: universe_ios followed by universe_classic gives
// "Classic". With no known tag the result is an empty string.
std::string PlayFabStore::GetUniverseName(const std::vector<std::string>& tags) {
    for (const auto& [tag, name] : kUniverses)
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return name;
    return {};
}

// ---- server scripts ----

void PlayFabStore::RunScript(const std::string& functionName, sdk::Json parameter,
                             std::function<void(const std::optional<sdk::Json>&)> onSuccess,
                             std::function<void(const BackendError&)> onFailure) {
    // Neither callback runs in this case, so even LevelUpReward, which completes on both success
    // and failure, stays silent without a session.
    if (!BackendClient::IsClientLoggedIn()) return;
    ServerScript::Run(functionName, std::move(parameter), WhileAlive(*this, std::move(onSuccess)),
                      WhileAlive(*this, std::move(onFailure)));
}

// Builds the parameter with the id under the field name the script expects, for example itemId
// beside catalogVersion "1". The pack scripts use packId, the item scripts itemId.
sdk::Json PlayFabStore::Pack(const std::string& id, const char* idField) const {
    return sdk::Json{{idField, id}, {"catalogVersion", CatalogName}};
}

// The script answers with a string that itself holds JSON, so it is parsed here a second time. The
// text {"gold":50} gives one reward of 50, while {"gold":1.5} gives an empty map.
void PlayFabStore::LevelUpReward(std::function<void(const std::map<std::string, int>&)> onCompleted) {
    // Tests the callback in one place for both outcomes.
    auto complete = [onCompleted](const std::map<std::string, int>& rewards) {
        if (onCompleted) onCompleted(rewards);
    };
    RunScript(
        "levelUpReward", sdk::Json::object(),
        [complete](const ServerScript::Result& result) {
            std::map<std::string, int> rewards;
            if (result && result->is_string() && !result->get<std::string>().empty()) {
                // The final false makes malformed text yield a discarded value instead of an
                // exception; that value is not an object, so the rewards stay empty.
                sdk::Json parsed = sdk::Json::parse(result->get<std::string>(), nullptr, false);
                // All or nothing: one value that is not an integer drops the whole set, which also
                // keeps get<int> below from meeting a string.
                bool integers = parsed.is_object() && std::all_of(parsed.begin(), parsed.end(), [](const sdk::Json& v) {
                                    return v.is_number_integer();
                                });
                if (integers)
                    for (const auto& [name, value] : parsed.items()) rewards[name] = value.get<int>();
            }
            complete(rewards);
        },
        [complete](const BackendError& error) {
            Log::Warning("LevelUpReward() " + error.errorMessage);
            // A failure gives the same empty map as a reply without rewards; only the warning
            // tells them apart.
            complete({});
        });
}

// The outcome is only logged, and the local statistics and balances are not refreshed from it.
void PlayFabStore::MatchEnded(int score, int kills, int deaths, bool victory, int rating) {
    RunScript(
        "matchEnded",
        sdk::Json{{"score", score}, {"kills", kills}, {"deaths", deaths}, {"victory", victory}, {"rating", rating}},
        [](const ServerScript::Result& result) { Log::Debug("MatchEnded() " + ServerScript::Text(result)); },
        [](const BackendError& error) { Log::Warning("MatchEnded() " + error.errorMessage); });
}

// Both pack scripts report only success or failure, each with the id it was given.
void PlayFabStore::RunPackScript(const std::string& functionName, const std::string& id, TextCallback onSuccess,
                                 TextCallback onFail) {
    // The reply's content is not examined: a run that ends without a BackendError counts as
    // success. The id is captured by value because the caller's string may be gone by then.
    RunScript(
        functionName, Pack(id, "packId"),
        [id, onSuccess](const ServerScript::Result&) {
            if (onSuccess) onSuccess(id);
        },
        [id, onFail](const BackendError&) {
            if (onFail) onFail(id);
        });
}

void PlayFabStore::GetHackPack(const std::string& packId, TextCallback onSuccess, TextCallback onFail) {
    RunPackScript("getHACKPack", packId, std::move(onSuccess), std::move(onFail));
}

// The item id also travels in the packId field, which RunPackScript uses for both scripts.
void PlayFabStore::GetHackItem(const std::string& itemId, TextCallback onSuccess, TextCallback onFail) {
    RunPackScript("getHACKItem", itemId, std::move(onSuccess), std::move(onFail));
}

void PlayFabStore::BuyConsumablesPack(const std::string& type, bool slot, IntCallback onSuccess, bool updateData) {
    RunScript(
        "buyConsumablesPack", sdk::Json{{"type", type}, {"slot", slot}},
        [onSuccess, updateData](const ServerScript::Result& result) {
            int bought = ServerScript::Integer(result);
            Log::Debug(fmt::format("BuyConsumablesPack() {}", bought));
            // A reply of 3 calls onSuccess(3) when updateData is false; a reply of 0, or
            // updateData being true, leaves the callback out.
            if (bought >= 1 && !updateData && onSuccess) onSuccess(bought);
        },
        [onSuccess](const BackendError& error) {
            // The same callback reports failure. Success passes 1 or more, so -1 cannot be
            // mistaken for a count, and updateData does not suppress it.
            if (onSuccess) onSuccess(-1);
            Log::Warning("BuyConsumablesPack() " + error.errorMessage);
        });
}

void PlayFabStore::UnlockAwardBoxes(IntCallback onSuccess) {
    RunScript(
        "unlockAwardBoxes", sdk::Json::object(),
        [this, onSuccess](const ServerScript::Result& result) {
            Log::Debug("UnlockAwardBoxes() " + ServerScript::Text(result));
            // Without a callback the balances are not refreshed either.
            if (!onSuccess) return;
            // The reply to this refresh is not awaited, so onSuccess may still see the old
            // balances; OnVirtualCurrencyChanged marks the new ones.
            GetUserVirtualCurrency();
            onSuccess(ServerScript::Integer(result));
        },
        [](const BackendError& error) { Log::Warning("UnlockAwardBoxes() " + error.errorMessage); });
}

void PlayFabStore::AccelerateItemNow(const std::string& itemId, Callback onSuccess) {
    RunScript(
        "accelerateItemNow", Pack(itemId, "itemId"),
        [onSuccess](const ServerScript::Result& result) {
            // The log calls this operation AssembleItemNow, which is the name to search for.
            Log::Debug("AssembleItemNow() " + ServerScript::Text(result));
            // A reply other than true is logged but not passed on to the caller.
            if (ServerScript::IsTrue(result) && onSuccess) onSuccess();
        },
        [](const BackendError& error) { Log::Warning("AssembleItemNow() " + error.errorMessage); });
}

void PlayFabStore::UpgradeItem(const std::string& itemId, Callback onSuccess) {
    RunScript(
        "upgradeItem", Pack(itemId, "itemId"),
        [this, onSuccess](const ServerScript::Result& result) {
            Log::Debug("UpgradeItem() " + ServerScript::Text(result));
            // Both a true reply and a callback are needed for the balance refresh and the
            // notification.
            if (!ServerScript::IsTrue(result) || !onSuccess) return;
            GetUserVirtualCurrency();
            onSuccess();
        },
        [](const BackendError& error) { Log::Warning("UpgradeItem() " + error.errorMessage); });
}

// ---- purchase, consume, currency ----

void PlayFabStore::PurchasePlayFabItem(const std::string& itemID, const std::string& currency, int price,
                                       Callback onSuccess, Callback onFail) {
    // An unknown item, or a catalog not loaded yet, ends the call with neither callback run.
    if (!HasItemInCatalog(itemID)) return;
    BackendClient::PurchaseItem(
        {itemID, currency, CatalogName, price},
        WhileAlive(*this,
                   [this, itemID, currency, price, onSuccess](const sdk::PurchaseItemResult& result) {
                       // The price is taken off locally instead of fetching the balance again: 100
                       // with a price of 30 becomes 70. A code not in the map starts from 0.
                       userVirtualCurrency[currency] -= price;
                       Log::Debug("PlayFabStore::PurchasePlayFabItem item " + itemID + " added!");
                       // A purchase can succeed before the inventory was ever loaded, so the list
                       // is created when needed.
                       if (!userInventory) userInventory.emplace();
                       userInventory->insert(userInventory->end(), result.Items.begin(), result.Items.end());
                       if (onSuccess) onSuccess();
                       OnInventoryChanged.Invoke();
                   }),
        WhileAlive(*this, [this, onFail](const BackendError& error) {
            // The caller hears first, then listeners of OnVirtualCurrencyChangingFailed, the event
            // that purchases share with currency changes.
            if (onFail) onFail();
            Log::Error(error.GenerateErrorReport());
            OnVirtualCurrencyChangingCallbackFailed(error);
        }));
}

// Success runs the callback and then raises OnInventoryChanged; userInventory itself is not edited
// here. Failures go to the currency handler, not to OnPlayFabError.
void PlayFabStore::ConsumePlayFabItem(const std::string& itemID, int count, Callback onSuccess) {
    BackendClient::ConsumeItem(
        {itemID, count}, WhileAlive(*this,
                                    [this, itemID, onSuccess](const sdk::ConsumeItemResult&) {
                                        Log::Debug("PlayFabStore::ConsumePlayFabItem item " + itemID + " consumed!");
                                        if (onSuccess) onSuccess();
                                        OnInventoryChanged.Invoke();
                                    }),
        WhileAlive(*this, [this](const BackendError& error) { OnVirtualCurrencyChangingCallbackFailed(error); }));
}

// The sign chooses the operation: 50 adds 50, and -50 subtracts 50. Zero returns without a request
// or callback. The local balance changes only when the reply arrives.
void PlayFabStore::CommitAndPushCurrency(const std::string& currency, int amount, Callback onSuccess) {
    if (amount == 0) return;
    bool adding = amount > 0;
    auto onChanged = WhileAlive(*this, [this, adding, onSuccess](const sdk::ModifyUserVirtualCurrencyResult& result) {
        Log::Debug(adding ? fmt::format("PlayFabStore::AddUserVirtualCurrency currency added! Balance = {}", result.Balance)
                          : fmt::format("PlayFabStore::SubtractUserVirtualCurrency currency subtracted! Balance = {}",
                                        result.Balance));
        // Stores the balance the backend reports instead of applying the amount, which also
        // corrects a local value that had drifted.
        userVirtualCurrency[result.VirtualCurrency] = result.Balance;
        if (onSuccess) onSuccess();
        OnVirtualCurrencyChanged.Invoke(result.VirtualCurrency);
    });
    auto onFailed = WhileAlive(*this, [this](const BackendError& error) { OnVirtualCurrencyChangingCallbackFailed(error); });
    if (adding)
        BackendClient::AddUserVirtualCurrency({currency, amount}, onChanged, onFailed);
    else
        BackendClient::SubtractUserVirtualCurrency({currency, -amount}, onChanged, onFailed);
}

// ---- failure handlers ----

void PlayFabStore::OnPlayFabCallbackError(const BackendError& error) {
    RedWarning("PlayFabStore::OnPlayFabCallbackError " + error.errorMessage);
    OnPlayFabError.Invoke(error.errorMessage);
}

void PlayFabStore::OnVirtualCurrencyChangingCallbackFailed(const BackendError& error) {
    // Serves purchases, consumption and currency changes alike, so a listener gets the message but
    // not which operation failed.
    RedWarning("PlayFabStore::OnVirtualCurrencyChangingCallbackFailed " + error.errorMessage);
    OnVirtualCurrencyChangingFailed.Invoke(error.errorMessage);
}

void PlayFabStore::OnGetTimeChangingCallbackFailed(const BackendError& error) {
    // Must be cleared on failure too, or GetPlayFabTime would refuse each later request. The
    // offsets keep their last values.
    timeIsUpdating = false;
    RedWarning("PlayFabStore::OnGetTimeChangingCallbackFailed " + error.errorMessage);
    OnGetTimeChangingFailed.Invoke(error.errorMessage);
}

}  // namespace Project::Common::Utils::PlayFab
