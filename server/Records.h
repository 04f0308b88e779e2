#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace backend {

// Rows of the storage as the calls use them. Times are milliseconds since 1970 (UTC).

struct Account {
    std::string id;  // the PlayFabId
    std::int64_t created = 0;
    std::optional<std::int64_t> lastLogin;
    std::string origination;  // how the account was made: "Android", "IOS", "CustomId"
    std::optional<std::string> displayName;
    std::optional<std::string> username;
    std::optional<std::string> email;
    std::optional<std::string> passwordHash;
    std::int64_t dataVersion = 0;
};

struct UserDataEntry {
    std::string value;
    std::string permission;  // "Private" or "Public"
    std::int64_t lastUpdated = 0;
};

struct ItemRecord {
    std::string instanceId;
    std::string itemId;
    std::optional<std::string> itemClass;
    std::optional<std::string> displayName;
    std::string catalogVersion;
    std::int64_t purchaseDate = 0;
    std::optional<std::int64_t> remainingUses;  // consumables only
    std::optional<std::string> unitCurrency;
    std::int64_t unitPrice = 0;
};

struct StatisticRecord {
    std::string name;
    std::int64_t value = 0;
    std::int64_t version = 0;
};

struct SessionRecord {
    std::string accountId;
    std::int64_t expires = 0;
};

}  // namespace backend
