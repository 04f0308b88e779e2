#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/AccountRecords.h"
#include "server/BackendConfig.h"

namespace backend {

// The records of the protocol that several calls answer with: the account
// info, item instances, balances, user data and the combined-info payload.
// `self` is true when players ask about their own account; others see no
// private data (email, device ids, custom id, private user data, inventory, balances).
class PlayerPayload {
public:
    struct Request {
        bool accountInfo = false, inventory = false, currency = false, userData = false, readOnlyData = false,
             characterInventories = false, characterList = false, titleData = false, statistics = false,
             profile = false;
        std::optional<std::vector<std::string>> userDataKeys, titleDataKeys, statisticNames;
    };

    // `parameters` is the InfoRequestParameters object, or nullptr for none.
    static Request ReadRequest(const nlohmann::json* parameters);
    static nlohmann::json Build(AccountRecords& records, const Account& account, const Request& request,
                                const BackendConfig& config, bool self);

    static nlohmann::json AccountInfo(AccountRecords& records, const Account& account, bool self);
    static nlohmann::json Item(const ItemRecord& item);
    static nlohmann::json Items(AccountRecords& records, const std::string& accountId);
    // Every currency of the title, at its starting balance until it changes.
    static std::map<std::string, std::int64_t> Balances(AccountRecords& records, const std::string& accountId,
                                                        const BackendConfig& config);
    static nlohmann::json TitleData(const BackendConfig& config, const std::optional<std::vector<std::string>>& keys);
    static nlohmann::json Statistics(AccountRecords& records, const std::string& accountId,
                                     const std::optional<std::vector<std::string>>& names);
};

}  // namespace backend
