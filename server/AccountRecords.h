/*
 * Declares the typed reads and writes a call makes through one SqlSession: logins, accounts,
 * sessions, user data, balances, items, grants and friends. An object borrows the session and
 * keeps no other state, so it is built where the session is at hand, as
 * BackendService::Authenticate does inside Storage::Read, and dropped with it. Lookups of a single
 * record return an optional, so a caller has to handle its absence.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/Records.h"
#include "server/SqlSession.h"

namespace backend {

// The server's reads and writes of one transaction, written once for both
// databases. Logins map an outside identity ("custom", "android", "ios") to
// an account; sessions are kept by the hash of their ticket only.
class AccountRecords {
public:
    // Tells FindAccount which of the four properties its value argument is to be matched against.
    enum class AccountKey { Id, Username, Email, DisplayName };

    // Stores a reference, so the session must outlive this object; construction itself does no
    // database work.
    explicit AccountRecords(SqlSession& session) : session_(session) {}

    std::optional<std::string> FindLogin(const std::string& kind, const std::string& externalId);
    std::optional<std::string> LoginOf(const std::string& accountId, const std::string& kind);
    void AddLogin(const std::string& kind, const std::string& externalId, const std::string& accountId);
    void RemoveLogin(const std::string& accountId, const std::string& kind);

    void CreateAccount(const Account& account);
    std::optional<Account> FindAccount(AccountKey key, const std::string& value);
    void SetLastLogin(const std::string& accountId, std::int64_t time);
    void SetDisplayName(const std::string& accountId, const std::string& name);
    void SetCredentials(const std::string& accountId, const std::string& username, const std::string& email,
                        const std::string& passwordHash);

    void AddSession(const std::string& ticketHash, const std::string& accountId, std::int64_t expires);
    std::optional<SessionRecord> FindSession(const std::string& ticketHash);
    // The time comes from the caller here and in HasLiveSession, so one call can judge every
    // session against the same instant.
    void DeleteExpiredSessions(const std::string& accountId, std::int64_t now);
    bool HasLiveSession(const std::string& accountId, std::int64_t now);

    std::map<std::string, UserDataEntry> UserData(const std::string& accountId);
    void PutUserData(const std::string& accountId, const std::string& key, const UserDataEntry& entry);
    void RemoveUserData(const std::string& accountId, const std::string& key);
    void SetDataVersion(const std::string& accountId, std::int64_t version);

    std::vector<StatisticRecord> Statistics(const std::string& accountId);

    std::map<std::string, std::int64_t> Balances(const std::string& accountId);
    // Takes the new balance, not a change to it: to spend 30 of 100, the caller passes 70.
    void SetBalance(const std::string& accountId, const std::string& code, std::int64_t balance);

    std::vector<ItemRecord> Items(const std::string& accountId);
    std::optional<ItemRecord> Item(const std::string& accountId, const std::string& instanceId);
    void AddItem(const std::string& accountId, const ItemRecord& item);
    // No account is passed here or to RemoveItem, so the instance id alone names the item.
    void SetRemainingUses(const std::string& instanceId, std::int64_t uses);
    void RemoveItem(const std::string& instanceId);

    // False when the account had been granted this item before.
    bool AddGrant(const std::string& accountId, const std::string& catalogVersion, const std::string& itemId);

    std::vector<std::string> Friends(const std::string& accountId);
    bool AddFriend(const std::string& accountId, const std::string& friendId);

private:
    SqlSession& session_;
};

}  // namespace backend
