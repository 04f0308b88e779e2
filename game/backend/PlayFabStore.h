/*
 * Offers the account state as public fields, together with methods whose outcome arrives later
 * through callbacks and events. An optional field without a value means that nothing has been
 * loaded, which differs from an empty list. The catalog has to be loaded before a purchase, a
 * session must exist before script calls, and a commit has to be followed by a push to reach the
 * backend. The fields have no locking of their own.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/backend/BackendError.h"
#include "sdk/backend/BackendRecords.h"
#include "sdk/backend/DateTime.h"

namespace Project::Common::Utils::PlayFab {

// The player's backend account data on the device, fetched through the
// backend client: user data, statistics, balances, inventory, catalog,
// account record and the server time with the device clock's offsets; and
// the operations that change the account (server scripts, purchase, consume,
// currency). Failures go to the three failure handlers, each a red warning
// line and an event; nothing retries.
class PlayFabStore : public engine::Component {
public:
    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;
    using IntCallback = std::function<void(int)>;
    using UserData = std::map<std::string, std::string>;

    // Carries the currency code; the listener looks up the amount in userVirtualCurrency. A
    // purchase lowers the balance without raising it.
    engine::Event<std::string> OnVirtualCurrencyChanged;
    // Carries the error message, and is raised for failed purchases and consumption as well.
    engine::Event<std::string> OnVirtualCurrencyChangingFailed;
    // Raised after the offsets are updated and the caller's own callback has run.
    engine::Event<> OnGetTimeChanged;
    engine::Event<std::string> OnGetTimeChangingFailed;
    // Covers failed loads and user-data pushes. Script and title-news failures are only logged.
    engine::Event<std::string> OnPlayFabError;
    // Raised after a purchase or a consumption, but not when GetCombinedInfo loads the inventory.
    engine::Event<> OnInventoryChanged;
    // Sent with catalog requests, purchases and the scripts that use Pack. A change does not
    // reload catalogItems, so it should be set before GetData.
    std::string CatalogName = "1";
    std::optional<std::vector<sdk::CatalogItem>> catalogItems;
    // Shared, so a map handed to CommitUserData is the store's own (callers may keep changing it).
    std::shared_ptr<UserData> userData = std::make_shared<UserData>();
    std::map<std::string, std::int32_t> statistics;
    // Balances by currency code. Looking up an unknown code with the index operator adds it with
    // 0.
    std::map<std::string, std::int32_t> userVirtualCurrency;
    std::optional<std::map<std::string, std::vector<std::string>>> itemInitSettings;
    // No value until an inventory was loaded, set or added to by a purchase.
    std::optional<std::vector<sdk::ItemInstance>> userInventory;
    std::optional<sdk::UserAccountInfo> userAccountInfo;
    // Stays at the minimum value until the first time reply, and holds the moment of the last
    // reply, not a running clock.
    sdk::DateTime serverDateTime = sdk::DateTime::MinValue();
    // Allows one time request at a time; both the success and the failure path have to clear it.
    bool timeIsUpdating = false;
    // Server time minus the device's local time, so it includes the device's time zone.
    sdk::DateTime::Ticks localDateTimeDiff{0};
    sdk::DateTime::Ticks localDateTimeDiffUtc{0};

    sdk::DateTime ServerDateTime() const { return serverDateTime; }
    bool TimeIsUpdating() const { return timeIsUpdating; }
    sdk::DateTime::Ticks LocalDateTimeDiff() const { return localDateTimeDiff; }
    // A running estimate of the server time: a device clock of 12:00:00 with an offset of +10
    // seconds gives 12:00:10. Before the first reply the offset is 0 and this is simply the
    // device's clock.
    sdk::DateTime UtcNow() const { return sdk::DateTime::UtcNow() + localDateTimeDiffUtc; }
    const std::optional<std::map<std::string, std::vector<std::string>>>& ItemInitSettings() const {
        return itemInitSettings;
    }
    // Hands out the map itself, so a caller can change values without going through
    // CommitStatistics.
    std::map<std::string, std::int32_t>& Statistics() { return statistics; }
    const std::optional<std::vector<sdk::ItemInstance>>& UserInventory() const { return userInventory; }
    // Replaces the list without raising OnInventoryChanged.
    void UserInventory(std::optional<std::vector<sdk::ItemInstance>> inventory) { userInventory = std::move(inventory); }

    // Reads and local edits.
    void GetCombinedInfo(std::function<void(bool)> onResult = {});
    void GetUserVirtualCurrency(Callback onSuccess = {});
    bool GetPlayFabTime(Callback onSuccess = {});
    void GetData();
    void CommitUserData(std::shared_ptr<UserData> data);
    void CommitUserData(const std::string& key, const std::string& value);
    // With all defaults, sends the store's map after stripping the keys that are not on the kept
    // list.
    void PushUserData(std::shared_ptr<UserData> data = {}, std::optional<std::vector<std::string>> keysToRemove = {},
                      Callback onDataUpdated = {});
    void CommitStatistics(const std::string& key, std::int32_t value);
    void UpdateTitleNews();
    bool HasItemInInventoty(const std::string& itemId) const;
    bool HasItemInCatalog(const std::string& itemId) const;
    std::optional<sdk::ItemInstance> GetItemFromInventory(const std::string& itemId) const;
    std::optional<sdk::CatalogItem> GetItemFromCatalog(const std::string& itemId) const;
    static std::string GetUniverseName(const std::vector<std::string>& tags);

    // Server-script operations.
    void LevelUpReward(std::function<void(const std::map<std::string, int>&)> onCompleted);
    void MatchEnded(int score, int kills, int deaths, bool victory, int rating);
    void GetHackPack(const std::string& packId, TextCallback onSuccess = {}, TextCallback onFail = {});
    void GetHackItem(const std::string& itemId, TextCallback onSuccess = {}, TextCallback onFail = {});
    // onSuccess also receives failures, as -1.
    void BuyConsumablesPack(const std::string& type, bool slot, IntCallback onSuccess, bool updateData);
    void UnlockAwardBoxes(IntCallback onSuccess);
    void AccelerateItemNow(const std::string& itemId, Callback onSuccess);
    void UpgradeItem(const std::string& itemId, Callback onSuccess);
    void PurchasePlayFabItem(const std::string& itemID, const std::string& currency, int price, Callback onSuccess,
                             Callback onFail);
    void ConsumePlayFabItem(const std::string& itemID, int count, Callback onSuccess);
    // A positive amount adds and a negative one subtracts; zero does nothing.
    void CommitAndPushCurrency(const std::string& currency, int amount, Callback onSuccess);

    // Failure handlers.
    void OnPlayFabCallbackError(const sdk::BackendError& error);
    void OnVirtualCurrencyChangingCallbackFailed(const sdk::BackendError& error);
    void OnGetTimeChangingCallbackFailed(const sdk::BackendError& error);

protected:
    void OnApplicationPause(bool paused) override;

private:
    void GetCatalogData();
    void GetPlayerStatistics();
    void OnGetTimeSuccess();
    // Also erases the returned keys from userData; no value means there is nothing to remove.
    std::optional<std::vector<std::string>> GetKeysToRemove();
    void ApplyUserData(const std::optional<sdk::InOrder<sdk::UserDataRecord>>& data);
    void ApplyCurrency(const std::optional<sdk::InOrder<std::int32_t>>& currency);
    void ApplyInventory(const std::optional<std::vector<sdk::ItemInstance>>& inventory);
    void ApplyAccountInfo(const std::optional<sdk::UserAccountInfo>& account);
    // The script operations' shared start: nothing at all without a session.
    void RunScript(const std::string& functionName, sdk::Json parameter,
                   std::function<void(const std::optional<sdk::Json>&)> onSuccess,
                   std::function<void(const sdk::BackendError&)> onFailure);
    sdk::Json Pack(const std::string& id, const char* idField) const;
    void RunPackScript(const std::string& functionName, const std::string& id, TextCallback onSuccess,
                       TextCallback onFail);
};

}  // namespace Project::Common::Utils::PlayFab
