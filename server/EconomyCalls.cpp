/*
 * Serves the calls that read the catalog and change a player's balances and items. The handlers
 * settle whatever the request and the catalog can decide before they open a Storage::Write. Inside
 * it they read the stored state, test it and change it in the same callback, so a refusal throws
 * before anything is set.
 */
#include "server/EconomyCalls.h"

#include <algorithm>
#include <limits>

#include "server/AccountRecords.h"
#include "server/ApiError.h"
#include "server/PlayerPayload.h"

namespace backend {
namespace {

using nlohmann::json;

constexpr const char* defaultCatalog = "1";

// An unknown version answers an empty list, not an error.
json GetCatalogItems(CallContext& call) {
    return {{"Catalog", call.config.catalog.Records(call.fields.Text("CatalogVersion").value_or(defaultCatalog))}};
}

// PurchaseItem and ChangeCurrency run this before opening the write, so an undeclared code never
// gets as far as the balance lookup.
void CheckCurrency(const CallContext& call, const std::string& code) {
    if (!call.config.catalog.currencies().count(code))
        throw ApiError(errors::InvalidVirtualCurrency, "Unknown virtual currency: " + code);
}

// The client states the price it expects and the catalog decides. With 10 GO in the catalog, Price
// 10 and a balance of 25 leave 15, a balance of 10 leaves 0, a balance of 9 answers
// InsufficientFunds, and Price 8 answers WrongPrice.
json PurchaseItem(CallContext& call) {
    std::string itemId = call.fields.RequiredText("ItemId");
    std::string currency = call.fields.RequiredText("VirtualCurrency");
    std::int32_t price = call.fields.RequiredInt("Price");
    std::string version = call.fields.Text("CatalogVersion").value_or(defaultCatalog);
    const Catalog::Item* item = call.config.catalog.Find(version, itemId);
    if (!item) throw ApiError(errors::ItemNotFound, "Item not found: " + itemId);
    CheckCurrency(call, currency);
    // An item without prices gets an empty object, so it ends in WrongVirtualCurrency below.
    const json prices = item->record.value("VirtualCurrencyPrices", json::object());
    if (!prices.contains(currency))
        throw ApiError(errors::WrongVirtualCurrency, "The item is not sold for " + currency);
    // Catalog prices may reach 4294967295, past the signed 32-bit range, hence the 64-bit read.
    // They are never negative, so a negative Price fails here and can't raise the balance.
    if (prices[currency].get<std::int64_t>() != price)
        throw ApiError(errors::WrongPrice, "The item's price is " + prices[currency].dump());
    ItemRecord bought = item->NewInstance(call.now);
    bought.unitCurrency = currency;
    bought.unitPrice = price;
    return call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        std::int64_t balance = PlayerPayload::Balances(records, call.accountId, call.config)[currency];
        if (balance < price) throw ApiError(errors::InsufficientFunds, "Insufficient funds");
        records.SetBalance(call.accountId, currency, balance - price);
        records.AddItem(call.accountId, bought);
        return json{{"Items", json::array({PlayerPayload::Item(bought)})}};
    });
}

json ConsumeItem(CallContext& call) {
    std::string instanceId = call.fields.RequiredText("ItemInstanceId");
    std::int32_t count = call.fields.RequiredInt("ConsumeCount");
    // A negative count would add uses in the subtraction below.
    if (count < 1) call.fields.Fail("ConsumeCount", "must be at least 1");
    return call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        auto item = records.Item(call.accountId, instanceId);
        if (!item) throw ApiError(errors::ItemNotFound, "Item instance not found: " + instanceId);
        // An item without a use count is refused the same way. With 5 uses, a count of 2 leaves 3,
        // and a count of 5 leaves 0 and removes the item.
        if (!item->remainingUses || *item->remainingUses < count)
            throw ApiError(errors::NoRemainingUses, "The item has fewer uses left than asked for");
        std::int64_t left = *item->remainingUses - count;
        // Both updates get only the instance id; the lookup above is the step that also takes the
        // caller's account.
        if (left == 0)
            records.RemoveItem(instanceId);
        else
            records.SetRemainingUses(instanceId, left);
        return json{{"ItemInstanceId", instanceId}, {"RemainingUses", left}};
    });
}

json ChangeCurrency(CallContext& call, int sign) {
    if (!call.config.allowClientCurrency)
        throw ApiError(errors::APINotEnabledForGameClientAccess, "This API is not enabled for game client access");
    std::string code = call.fields.RequiredText("VirtualCurrency");
    std::int32_t amount = call.fields.RequiredInt("Amount");
    // The sign belongs to the call, so a negative amount would turn an addition into a subtraction
    // and the reverse.
    if (amount < 0) call.fields.Fail("Amount", "must not be negative");
    CheckCurrency(call, code);
    return call.storage.Write(call.accountId, [&](SqlSession& session) {
        AccountRecords records(session);
        std::int64_t before = PlayerPayload::Balances(records, call.accountId, call.config)[code];
        // Computed in 64 bits, then cut to the 32-bit range: 2147483600 plus 100 gives 2147483647
        // and a BalanceChange of 47. Zero is no floor here: 5 minus 8 gives -3.
        std::int64_t after = std::clamp<std::int64_t>(before + sign * std::int64_t(amount),
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
        records.SetBalance(call.accountId, code, after);
        return json{{"PlayFabId", call.accountId},
                    {"VirtualCurrency", code},
                    {"BalanceChange", after - before},
                    {"Balance", after}};
    });
}

}  // namespace

// Both currency calls are registered whatever the configuration says; ChangeCurrency refuses them
// at call time.
void EconomyCalls::Register(CallTable& calls) {
    calls["GetCatalogItems"] = {true, GetCatalogItems};
    calls["PurchaseItem"] = {true, PurchaseItem};
    calls["ConsumeItem"] = {true, ConsumeItem};
    calls["AddUserVirtualCurrency"] = {true, [](CallContext& call) { return ChangeCurrency(call, +1); }};
    calls["SubtractUserVirtualCurrency"] = {true, [](CallContext& call) { return ChangeCurrency(call, -1); }};
}

}  // namespace backend
