/*
 * Turns a JSON document of currencies and items into a checked Catalog and then answers lookups
 * from it. Load and Default both end in FromJson, which passes each item through ReadItem; the
 * first fault throws, so no half-read catalog is returned. NewInstance and Find read ItemId
 * without testing it again, relying on what ReadItem has established.
 */
#include "server/Catalog.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "server/BackendConfig.h"
#include "server/Secrets.h"

namespace backend {
namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& problem) {
    throw std::runtime_error(source + ": " + where + ": " + problem);
}

// The JSON parser stores whole numbers from 0 up as unsigned, so 5 passes while -1, 5.0 and "5"
// fail the first test. Only then is the value read and compared.
bool IsUint32(const json& value) {
    return value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
}

void CheckPrices(const std::string& source, const std::string& where, const json& prices) {
    if (!prices.is_object()) Fail(source, where, "expected an object of currency → price");
    for (const auto& [code, price] : prices.items())
        if (!IsUint32(price)) Fail(source, where + "." + code, "expected a price from 0 to 4294967295");
}

// Takes the record by value because it edits its own copy: grantable moves out into Item, and the
// version and missing flags are filled in. The document given to FromJson stays unchanged.
Catalog::Item ReadItem(const std::string& source, const std::string& where, const std::string& version,
                       json record) {
    if (!record.is_object()) Fail(source, where, "expected an object");
    // The contains test comes first because [] on a non-const JSON object would insert a missing
    // ItemId as null.
    if (!record.contains("ItemId") || !record["ItemId"].is_string() || record["ItemId"].get<std::string>().empty())
        Fail(source, where + ".ItemId", "expected a non-empty text");
    Catalog::Item item;
    if (auto grantable = record.find("grantable"); grantable != record.end()) {
        if (!grantable->is_boolean()) Fail(source, where + ".grantable", "expected true or false");
        item.grantable = grantable->get<bool>();
        // Records hands the record out as it stands, so the marker is taken out here and lives on
        // in Item::grantable.
        record.erase(grantable);
    }
    for (const char* prices : {"VirtualCurrencyPrices", "RealCurrencyPrices"})
        if (record.contains(prices)) CheckPrices(source, where + "." + prices, record[prices]);
    if (record.contains("Consumable")) {
        const json& consumable = record["Consumable"];
        // A count of 0 is refused, so a new instance starts with at least one use; ConsumeItem
        // likewise removes an instance once its count reaches 0.
        if (!consumable.is_object() || !consumable.contains("UsageCount") || !IsUint32(consumable["UsageCount"]) ||
            consumable["UsageCount"].get<std::uint32_t>() == 0)
            Fail(source, where + ".Consumable", "expected {\"UsageCount\": a count of at least 1}");
    }
    // The version the item is listed under replaces any CatalogVersion written in the item, so
    // NewInstance reports the version that Find was asked for.
    record["CatalogVersion"] = version;
    for (const char* flag : {"IsStackable", "IsTradable", "IsLimitedEdition", "CanBecomeCharacter"})
        if (!record.contains(flag)) record[flag] = false;
    if (!record.contains("InitialLimitedEditionCount")) record["InitialLimitedEditionCount"] = 0;
    item.record = std::move(record);
    return item;
}

}  // namespace

Catalog Catalog::Default() {
    return FromJson(json::parse(R"({"catalogs": {"1": [
        {"ItemId": "review", "ItemClass": "flag", "DisplayName": "Rated the app", "grantable": true}]}})"),
                    "the built-in catalog");
}

Catalog Catalog::Load(const std::filesystem::path& path) {
    return FromJson(BackendConfig::ReadJsonFile(path), path.string());
}

Catalog Catalog::FromJson(const json& document, const std::string& source) {
    if (!document.is_object()) Fail(source, "the document", "expected an object");
    // An unknown name is an error, so a misspelt "currency" stops the load instead of leaving the
    // title without currencies.
    for (const auto& [name, value] : document.items())
        if (name != "currencies" && name != "catalogs") Fail(source, name, "unknown field");
    Catalog catalog;
    if (auto currencies = document.find("currencies"); currencies != document.end()) {
        if (!currencies->is_object()) Fail(source, "currencies", "expected an object of code → starting balance");
        for (const auto& [code, start] : currencies->items()) {
            if (code.size() != 2) Fail(source, "currencies." + code, "a currency code has two characters");
            // The bound is symmetric: -2147483647 and 2147483647 pass, -2147483648 does not.
            if (!start.is_number_integer() || std::abs(start.get<std::int64_t>()) > std::numeric_limits<std::int32_t>::max())
                Fail(source, "currencies." + code, "expected a 32-bit whole number");
            catalog.currencies_[code] = start.get<std::int64_t>();
        }
    }
    const json catalogs = document.value("catalogs", json::object());
    if (!catalogs.is_object()) Fail(source, "catalogs", "expected an object of version → items");
    for (const auto& [version, items] : catalogs.items()) {
        if (!items.is_array()) Fail(source, "catalogs." + version, "expected a list of items");
        // [] creates the version even when its list is empty; Records then answers an empty list,
        // just as for an unknown version.
        auto& list = catalog.versions_[version];
        for (size_t i = 0; i < items.size(); ++i) {
            std::string where = "catalogs." + version + "[" + std::to_string(i) + "]";
            Item item = ReadItem(source, where, version, items[i]);
            // Find sees the items pushed so far, so this test has to run before push_back, or each
            // item would collide with itself. The same id under two versions is accepted.
            if (catalog.Find(version, item.record["ItemId"].get<std::string>()))
                Fail(source, where + ".ItemId", "the item id appears twice in this version");
            list.push_back(std::move(item));
        }
    }
    return catalog;
}

ItemRecord Catalog::Item::NewInstance(std::int64_t now) const {
    auto optionalText = [&](const char* name) -> std::optional<std::string> {
        // The record is const here, and [] on a const JSON object needs the key to exist. A value
        // that isn't text counts as absent, since ReadItem doesn't check these two fields.
        if (!record.contains(name) || !record[name].is_string()) return std::nullopt;
        return record[name].get<std::string>();
    };
    ItemRecord instance;
    instance.instanceId = Secrets::NewId();
    instance.itemId = record["ItemId"].get<std::string>();
    instance.itemClass = optionalText("ItemClass");
    instance.displayName = optionalText("DisplayName");
    instance.catalogVersion = record["CatalogVersion"].get<std::string>();
    instance.purchaseDate = now;
    // Without Consumable the count stays unset, which ConsumeItem answers with NoRemainingUses.
    if (record.contains("Consumable")) instance.remainingUses = record["Consumable"]["UsageCount"].get<std::int64_t>();
    return instance;
}

// The pointer refers into the catalog's own list, so it is valid only while the catalog is neither
// changed nor destroyed. Null stands for an unknown version as well as an unknown item.
const Catalog::Item* Catalog::Find(const std::string& version, const std::string& itemId) const {
    auto found = versions_.find(version);
    if (found == versions_.end()) return nullptr;
    for (const auto& item : found->second)
        if (item.record["ItemId"] == itemId) return &item;
    return nullptr;
}

json Catalog::Records(const std::string& version) const {
    json records = json::array();
    if (auto found = versions_.find(version); found != versions_.end())
        for (const auto& item : found->second) records.push_back(item.record);
    return records;
}

}  // namespace backend
