/*
 * Runs SQL on one SQLite connection and wraps each piece of work in a transaction. RunOnce takes
 * the lock, begins, hands the work a Session and commits, or rolls back and rethrows. Session
 * finds or prepares the statement, binds its values and steps it; failures become StorageConflict,
 * which may be repeated, or runtime_error. The constructor sets WAL mode before it migrates the
 * schema.
 */
#include "server/SqliteStorage.h"

#include <stdexcept>

#include <sqlite3.h>

#include "server/Schema.h"

namespace backend {

class SqliteStorage::Session : public SqlSession {
public:
    explicit Session(SqliteStorage& storage) : storage_(storage) {}

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters) override {
        sqlite3_stmt* statement = Bind(sql, parameters);
        std::vector<SqlRow> rows;
        int columns = sqlite3_column_count(statement);
        while (Step(statement, sql)) {
            std::vector<std::optional<std::string>> row;
            for (int column = 0; column < columns; ++column) {
                // SQLite returns a null pointer for SQL NULL; other text is valid only until the
                // next step, hence the copy.
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row.push_back(text ? std::optional<std::string>(text) : std::nullopt);
            }
            rows.emplace_back(std::move(row));
        }
        return rows;
    }

    std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& parameters) override {
        sqlite3_stmt* statement = Bind(sql, parameters);
        while (Step(statement, sql)) {
        }
        return sqlite3_changes(storage_.db_);
    }

private:
    sqlite3_stmt* Prepared(const std::string& sql) {
        auto found = storage_.statements_.find(sql);
        if (found != storage_.statements_.end()) return found->second;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(storage_.db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                               nullptr) != SQLITE_OK)
            Fail(sql);
        storage_.statements_.emplace(sql, statement);
        return statement;
    }

    sqlite3_stmt* Bind(const std::string& sql, const std::vector<SqlValue>& parameters) {
        sqlite3_stmt* statement = Prepared(sql);
        // A cached statement may still hold its last run: SQLite refuses to bind until it is
        // reset, and old values stay until cleared.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        for (size_t i = 0; i < parameters.size(); ++i) {
            // SQLite counts placeholders from 1. SQLITE_TRANSIENT below makes it copy the text, so
            // parameters need not outlive the call.
            int index = int(i) + 1;
            if (auto number = std::get_if<std::int64_t>(&parameters[i]))
                sqlite3_bind_int64(statement, index, *number);
            else if (auto text = std::get_if<std::string>(&parameters[i]))
                sqlite3_bind_text(statement, index, text->data(), int(text->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(statement, index);
        }
        return statement;
    }

    bool Step(sqlite3_stmt* statement, const std::string& sql) {
        int result = sqlite3_step(statement);
        if (result == SQLITE_ROW) return true;
        if (result == SQLITE_DONE) return false;
        sqlite3_reset(statement);
        Fail(sql);
    }

    [[noreturn]] void Fail(const std::string& sql) {
        int code = sqlite3_extended_errcode(storage_.db_);
        std::string message = storage_.path_ + ": " + sqlite3_errmsg(storage_.db_) + " (in: " + sql + ")";
        // Extended codes keep the base code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
        // & 0xff is 5, SQLITE_BUSY. Other constraint failures, such as NOT NULL, are not treated
        // as conflicts.
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY || (code & 0xff) == SQLITE_BUSY)
            throw StorageConflict(message);
        throw std::runtime_error(message);
    }

    SqliteStorage& storage_;
};

SqliteStorage::SqliteStorage(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string message = path + ": cannot open the database: " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        // A failed open can still leave a handle to close; the message is copied first because it
        // belongs to that handle.
        sqlite3_close(db_);
        throw std::runtime_error(message);
    }
    sqlite3_busy_timeout(db_, 5000);
    Session connection(*this);
    SqlSession& session = connection;
    auto mode = session.Query("PRAGMA journal_mode=WAL");
    if (mode.empty() || mode[0].Text(0) != "wal") throw std::runtime_error(path + ": the database refuses WAL mode");
    session.Execute("PRAGMA synchronous=NORMAL");
    RunOnce(Access::Write, "", [](SqlSession& migrating) { Schema::Migrate(migrating); });
}

SqliteStorage::~SqliteStorage() {
    // sqlite3_close refuses while statements remain unfinalized, so they go first.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteStorage::RunOnce(Access access, const std::string&, const std::function<void(SqlSession&)>& work) {
    std::lock_guard lock(mutex_);
    Session connection(*this);
    SqlSession& session = connection;
    // Outside the try: if BEGIN fails there is no transaction to roll back.
    session.Execute(access == Access::Write ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        work(session);
        session.Execute("COMMIT");
    } catch (...) {
        // Called directly, so an error in the rollback cannot replace the exception being
        // rethrown.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace backend
