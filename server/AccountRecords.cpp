/*
 * Translates between account records and SQL rows. Each method runs one statement on session_,
 * with its values bound to placeholders, and lookups of a single row return an empty optional when
 * nothing matches. Nothing here groups statements together, so a check followed by a change must
 * be run by the caller within one session. Rows are read by column position, which ties the select
 * lists to the functions that build records from them.
 */
#include "server/AccountRecords.h"

namespace backend {
namespace {

// Stores an absent value as NULL. Empty text is still stored as text, so the two remain distinct
// when read back.
SqlValue Nullable(const std::optional<std::string>& text) {
    if (text) return *text;
    return nullptr;
}

// The same for numbers: 0 is stored as 0, and only an absent number becomes NULL.
SqlValue Nullable(const std::optional<std::int64_t>& number) {
    if (number) return *number;
    return nullptr;
}

// Ends after WHERE so that a condition from KeyColumn can be appended. The column order fixes the
// indexes in AccountFrom: a column inserted in the middle shifts all the later ones.
const char* accountColumns =
    "SELECT id, created, last_login, origination, display_name, username, email, password_hash, data_version"
    " FROM accounts WHERE ";

// Fills Account by position, so its fields, the indexes and the select list must keep one order.
// Columns 2 and 4 to 7 may be NULL and are read as optionals.
Account AccountFrom(const SqlRow& row) {
    return Account{row.Text(0),         row.Int(1),         row.OptionalInt(2), row.Text(3),
                   row.OptionalText(4), row.OptionalText(5), row.OptionalText(6), row.OptionalText(7),
                   row.Int(8)};
}

// The key chooses between fixed conditions with one placeholder each, so the value searched for
// never becomes part of the SQL text.
const char* KeyColumn(AccountRecords::AccountKey key) {
    switch (key) {
        case AccountRecords::AccountKey::Id: return "id = ?";
        case AccountRecords::AccountKey::Username: return "username = ?";
        case AccountRecords::AccountKey::Email: return "email = ?";
        case AccountRecords::AccountKey::DisplayName: return "display_name = ?";
    }
    // Reached only for a value that no case names; it gives the function a result on that path
    // too.
    return "id = ?";
}

}  // namespace

// Goes from a platform's id to the account it belongs to; LoginOf goes the other way, from an
// account to its id on one platform.
std::optional<std::string> AccountRecords::FindLogin(const std::string& kind, const std::string& externalId) {
    auto rows = session_.Query("SELECT account_id FROM logins WHERE kind = ? AND external_id = ?", {kind, externalId});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

std::optional<std::string> AccountRecords::LoginOf(const std::string& accountId, const std::string& kind) {
    auto rows = session_.Query("SELECT external_id FROM logins WHERE account_id = ? AND kind = ?", {accountId, kind});
    if (rows.empty()) return std::nullopt;
    return rows[0].Text(0);
}

void AccountRecords::AddLogin(const std::string& kind, const std::string& externalId, const std::string& accountId) {
    session_.Execute("INSERT INTO logins (kind, external_id, account_id) VALUES (?, ?, ?)", {kind, externalId, accountId});
}

// Deletes whatever external id is stored for this kind. With nothing linked it removes no row and
// reports no error, so Unlink checks LoginOf beforehand.
void AccountRecords::RemoveLogin(const std::string& accountId, const std::string& kind) {
    session_.Execute("DELETE FROM logins WHERE account_id = ? AND kind = ?", {accountId, kind});
}

// Values are matched to columns by position, so a new column needs a name, a placeholder and a
// value at the same place in all three lists.
void AccountRecords::CreateAccount(const Account& account) {
    session_.Execute(
        "INSERT INTO accounts (id, created, last_login, origination, display_name, username, email, password_hash,"
        " data_version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {account.id, account.created, Nullable(account.lastLogin), account.origination, Nullable(account.displayName),
         Nullable(account.username), Nullable(account.email), Nullable(account.passwordHash), account.dataVersion});
}

std::optional<Account> AccountRecords::FindAccount(AccountKey key, const std::string& value) {
    auto rows = session_.Query(std::string(accountColumns) + KeyColumn(key), {value});
    if (rows.empty()) return std::nullopt;
    return AccountFrom(rows[0]);
}

void AccountRecords::SetLastLogin(const std::string& accountId, std::int64_t time) {
    session_.Execute("UPDATE accounts SET last_login = ? WHERE id = ?", {time, accountId});
}

void AccountRecords::SetDisplayName(const std::string& accountId, const std::string& name) {
    session_.Execute("UPDATE accounts SET display_name = ? WHERE id = ?", {name, accountId});
}

// Sets the three columns in one statement, so an account never holds a new username with an old
// password hash. The hash is stored as given; no hashing happens here.
void AccountRecords::SetCredentials(const std::string& accountId, const std::string& username,
                                    const std::string& email, const std::string& passwordHash) {
    session_.Execute("UPDATE accounts SET username = ?, email = ?, password_hash = ? WHERE id = ?",
                     {username, email, passwordHash, accountId});
}

// Stores the hash it receives, so FindSession must be given a hash made in the same way to match.
void AccountRecords::AddSession(const std::string& ticketHash, const std::string& accountId, std::int64_t expires) {
    session_.Execute("INSERT INTO sessions (ticket_hash, account_id, expires) VALUES (?, ?, ?)",
                     {ticketHash, accountId, expires});
}

// Does not look at the time: an expired session is still returned until it is deleted, and the
// caller has to compare `expires` with its own clock.
std::optional<SessionRecord> AccountRecords::FindSession(const std::string& ticketHash) {
    auto rows = session_.Query("SELECT account_id, expires FROM sessions WHERE ticket_hash = ?", {ticketHash});
    if (rows.empty()) return std::nullopt;
    return SessionRecord{rows[0].Text(0), rows[0].Int(1)};
}

// A session ends at its expiry time, not after it. With expires at 1000 it is live at 999, while
// at 1000 this deletes it and HasLiveSession no longer counts it.
void AccountRecords::DeleteExpiredSessions(const std::string& accountId, std::int64_t now) {
    session_.Execute("DELETE FROM sessions WHERE account_id = ? AND expires <= ?", {accountId, now});
}

bool AccountRecords::HasLiveSession(const std::string& accountId, std::int64_t now) {
    // Only the existence of a row matters, so the query selects a constant and stops at the first
    // match.
    return !session_.Query("SELECT 1 FROM sessions WHERE account_id = ? AND expires > ? LIMIT 1", {accountId, now})
                .empty();
}

std::map<std::string, UserDataEntry> AccountRecords::UserData(const std::string& accountId) {
    std::map<std::string, UserDataEntry> data;
    for (const auto& row : session_.Query(
             "SELECT data_key, value, permission, last_updated FROM user_data WHERE account_id = ?", {accountId}))
        data.emplace(row.Text(0), UserDataEntry{row.Text(1), row.Text(2), row.Int(3)});
    return data;
}

// Inserts the entry or, when the account already has this key, overwrites its value, permission
// and time; `excluded` is the row that could not be inserted. The conflict clause needs a unique
// constraint on (account_id, data_key).
void AccountRecords::PutUserData(const std::string& accountId, const std::string& key, const UserDataEntry& entry) {
    session_.Execute(
        "INSERT INTO user_data (account_id, data_key, value, permission, last_updated) VALUES (?, ?, ?, ?, ?)"
        " ON CONFLICT (account_id, data_key) DO UPDATE SET value = excluded.value,"
        " permission = excluded.permission, last_updated = excluded.last_updated",
        {accountId, key, entry.value, entry.permission, entry.lastUpdated});
}

void AccountRecords::RemoveUserData(const std::string& accountId, const std::string& key) {
    session_.Execute("DELETE FROM user_data WHERE account_id = ? AND data_key = ?", {accountId, key});
}

// PutUserData and RemoveUserData leave the version as it is, so a caller that wants it to advance
// must work out the new number and store it here.
void AccountRecords::SetDataVersion(const std::string& accountId, std::int64_t version) {
    session_.Execute("UPDATE accounts SET data_version = ? WHERE id = ?", {version, accountId});
}

std::vector<StatisticRecord> AccountRecords::Statistics(const std::string& accountId) {
    std::vector<StatisticRecord> statistics;
    // Ordered by name so that repeated reads list the statistics in the same order.
    for (const auto& row : session_.Query(
             "SELECT name, value, version FROM statistics WHERE account_id = ? ORDER BY name", {accountId}))
        statistics.push_back({row.Text(0), row.Int(1), row.Int(2)});
    return statistics;
}

// A currency with no row is absent from the map rather than present as zero, so callers must
// handle a missing code.
std::map<std::string, std::int64_t> AccountRecords::Balances(const std::string& accountId) {
    std::map<std::string, std::int64_t> balances;
    for (const auto& row : session_.Query("SELECT code, balance FROM currencies WHERE account_id = ?", {accountId}))
        balances.emplace(row.Text(0), row.Int(1));
    return balances;
}

// Replaces the balance and does not add to it: when an account with 100 spends 30, the caller
// passes 70. The first write for a currency creates its row.
void AccountRecords::SetBalance(const std::string& accountId, const std::string& code, std::int64_t balance) {
    session_.Execute(
        "INSERT INTO currencies (account_id, code, balance) VALUES (?, ?, ?)"
        " ON CONFLICT (account_id, code) DO UPDATE SET balance = excluded.balance",
        {accountId, code, balance});
}

namespace {

// Ends after the account condition so that a further AND or an ORDER BY can follow. The account id
// is therefore the first bound value, ahead of those for appended conditions.
const char* itemColumns =
    "SELECT instance_id, item_id, item_class, display_name, catalog_version, purchase_date, remaining_uses,"
    " unit_currency, unit_price FROM items WHERE account_id = ?";

// Reads the columns in the order of itemColumns; 2, 3, 6 and 7 may be NULL and become optionals.
ItemRecord ItemFrom(const SqlRow& row) {
    return ItemRecord{row.Text(0), row.Text(1),         row.OptionalText(2), row.OptionalText(3), row.Text(4),
                      row.Int(5),  row.OptionalInt(6), row.OptionalText(7), row.Int(8)};
}

}  // namespace

std::vector<ItemRecord> AccountRecords::Items(const std::string& accountId) {
    std::vector<ItemRecord> items;
    // The instance id settles the order of items that share a purchase date, which keeps the list
    // the same between reads.
    for (const auto& row : session_.Query(std::string(itemColumns) + " ORDER BY purchase_date, instance_id", {accountId}))
        items.push_back(ItemFrom(row));
    return items;
}

std::optional<ItemRecord> AccountRecords::Item(const std::string& accountId, const std::string& instanceId) {
    // The account is part of the condition, so an instance that belongs to another account comes
    // back as not found.
    auto rows = session_.Query(std::string(itemColumns) + " AND instance_id = ?", {accountId, instanceId});
    if (rows.empty()) return std::nullopt;
    return ItemFrom(rows[0]);
}

// The account id is passed separately because ItemRecord does not carry it, and it goes second in
// the value list to match the columns.
void AccountRecords::AddItem(const std::string& accountId, const ItemRecord& item) {
    session_.Execute(
        "INSERT INTO items (instance_id, account_id, item_id, item_class, display_name, catalog_version,"
        " purchase_date, remaining_uses, unit_currency, unit_price) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {item.instanceId, accountId, item.itemId, Nullable(item.itemClass), Nullable(item.displayName),
         item.catalogVersion, item.purchaseDate, Nullable(item.remainingUses), Nullable(item.unitCurrency),
         item.unitPrice});
}

// Matches on the instance id alone; Item is the method that ties an instance to an account.
// Setting 0 keeps the row, and only RemoveItem deletes it.
void AccountRecords::SetRemainingUses(const std::string& instanceId, std::int64_t uses) {
    session_.Execute("UPDATE items SET remaining_uses = ? WHERE instance_id = ?", {uses, instanceId});
}

void AccountRecords::RemoveItem(const std::string& instanceId) {
    session_.Execute("DELETE FROM items WHERE instance_id = ?", {instanceId});
}

// Records that an account was given a catalog item, at most once. Execute's count is 1 for a new
// row and 0 when the conflict clause skips it, so only the first call for the same three values
// returns true.
bool AccountRecords::AddGrant(const std::string& accountId, const std::string& catalogVersion,
                              const std::string& itemId) {
    return session_.Execute(
               "INSERT INTO grants (account_id, catalog_version, item_id) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
               {accountId, catalogVersion, itemId}) > 0;
}

std::vector<std::string> AccountRecords::Friends(const std::string& accountId) {
    std::vector<std::string> friends;
    for (const auto& row :
         session_.Query("SELECT friend_id FROM friends WHERE account_id = ? ORDER BY friend_id", {accountId}))
        friends.push_back(row.Text(0));
    return friends;
}

// Stores one direction only, from the account to the friend. A repeated pair inserts nothing and
// returns false, without raising a database error.
bool AccountRecords::AddFriend(const std::string& accountId, const std::string& friendId) {
    return session_.Execute("INSERT INTO friends (account_id, friend_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
                            {accountId, friendId}) > 0;
}

}  // namespace backend
