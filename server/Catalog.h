#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Records.h"

namespace backend {

// The title's currencies and its catalogs, by version. An item marked
// "grantable" may be granted to a player by the grant scripts, once per
// account; nothing else can be had without paying its price.
//
// File form:
//   {"currencies": {"GO": 0},
//    "catalogs": {"1": [{"ItemId": "review", "DisplayName": "Review", "grantable": true,
//                        "VirtualCurrencyPrices": {"GO": 10}, "Consumable": {"UsageCount": 1}}]}}
class Catalog {
public:
    struct Item {
        nlohmann::json record;  // the protocol's CatalogItem, complete
        bool grantable = false;

        // A fresh instance of this item for a player's inventory, with a new instance id.
        ItemRecord NewInstance(std::int64_t now) const;
    };

    // Version "1" with the item "review", grantable; no currencies.
    static Catalog Default();
    // Throws std::runtime_error naming the file and the entry at fault.
    static Catalog Load(const std::filesystem::path& path);
    static Catalog FromJson(const nlohmann::json& document, const std::string& source);

    const Item* Find(const std::string& version, const std::string& itemId) const;
    nlohmann::json Records(const std::string& version) const;
    // Currency code → the balance an account starts with.
    const std::map<std::string, std::int64_t>& currencies() const { return currencies_; }

private:
    std::map<std::string, std::int64_t> currencies_;
    std::map<std::string, std::vector<Item>> versions_;
};

}  // namespace backend
