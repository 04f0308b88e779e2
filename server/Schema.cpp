/*
 * Creates the tables and brings an older database up to date by running the statement lists it has
 * not had yet. The position in steps is the version: steps[0] leads to version 1, so new steps
 * belong at the end. Migrate reads the recorded version, runs the later steps in order and records
 * each one after its statements.
 */
#include "server/Schema.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace backend {
namespace {

// Types and statements that SQLite and PostgreSQL read alike. Times are
// milliseconds since 1970 (UTC).
const std::vector<std::vector<std::string>> steps = {
    {
        "CREATE TABLE accounts (id TEXT PRIMARY KEY, created BIGINT NOT NULL, last_login BIGINT,"
        " origination TEXT NOT NULL, display_name TEXT UNIQUE, username TEXT UNIQUE, email TEXT UNIQUE,"
        " password_hash TEXT, data_version BIGINT NOT NULL DEFAULT 0)",
        "CREATE TABLE logins (kind TEXT NOT NULL, external_id TEXT NOT NULL, account_id TEXT NOT NULL,"
        " PRIMARY KEY (kind, external_id))",
        "CREATE INDEX logins_by_account ON logins (account_id)",
        "CREATE TABLE sessions (ticket_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL, expires BIGINT NOT NULL)",
        "CREATE INDEX sessions_by_account ON sessions (account_id)",
        "CREATE TABLE user_data (account_id TEXT NOT NULL, data_key TEXT NOT NULL, value TEXT NOT NULL,"
        " permission TEXT NOT NULL, last_updated BIGINT NOT NULL, PRIMARY KEY (account_id, data_key))",
        "CREATE TABLE statistics (account_id TEXT NOT NULL, name TEXT NOT NULL, value BIGINT NOT NULL,"
        " version BIGINT NOT NULL, PRIMARY KEY (account_id, name))",
        "CREATE TABLE currencies (account_id TEXT NOT NULL, code TEXT NOT NULL, balance BIGINT NOT NULL,"
        " PRIMARY KEY (account_id, code))",
        "CREATE TABLE items (instance_id TEXT PRIMARY KEY, account_id TEXT NOT NULL, item_id TEXT NOT NULL,"
        " item_class TEXT, display_name TEXT, catalog_version TEXT NOT NULL, purchase_date BIGINT NOT NULL,"
        " remaining_uses BIGINT, unit_currency TEXT, unit_price BIGINT NOT NULL)",
        "CREATE INDEX items_by_account ON items (account_id)",
        "CREATE TABLE grants (account_id TEXT NOT NULL, catalog_version TEXT NOT NULL, item_id TEXT NOT NULL,"
        " PRIMARY KEY (account_id, catalog_version, item_id))",
        "CREATE TABLE friends (account_id TEXT NOT NULL, friend_id TEXT NOT NULL, PRIMARY KEY (account_id, friend_id))",
    },
};

}  // namespace

int Schema::LatestVersion() { return int(steps.size()); }

// Opens no transaction itself. The caller's transaction makes a failing step undo its tables and
// its version row together.
void Schema::Migrate(SqlSession& session) {
    // This table cannot be one of the steps, because it is read before any step runs.
    session.Execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    auto rows = session.Query("SELECT MAX(version) FROM schema_version");
    // MAX over an empty table still yields one row, holding NULL, so a new database counts as
    // version 0.
    std::int64_t current = rows.at(0).OptionalInt(0).value_or(0);
    // A database migrated by a newer server is refused before any statement touches its tables.
    if (current > LatestVersion())
        throw std::runtime_error("the database has schema version " + std::to_string(current) +
                                 ", newer than this server's " + std::to_string(LatestVersion()));
    // With version 0 recorded and one step known, the loop runs steps[0] and records 1; the next
    // start finds 1 and runs nothing.
    for (std::int64_t step = current; step < LatestVersion(); ++step) {
        for (const auto& statement : steps[size_t(step)]) session.Execute(statement);
        // Each step adds a row and none is updated, which is why the current version is read with
        // MAX.
        session.Execute("INSERT INTO schema_version (version) VALUES (?)", {step + 1});
    }
}

}  // namespace backend
