/*
 * Runs units of work as PostgreSQL transactions over a bounded pool of connections. RunOnce
 * acquires a connection, begins, locks the account row for a write, runs the work, commits and
 * releases; on an exception it rolls back, releases and rethrows. Connection wraps one libpq
 * session and turns failed results into exceptions, with StorageConflict set apart from other
 * errors. The mutex guards idle_ and open_, where open_ counts idle connections, those in use and
 * those being opened.
 */
#include "server/PostgresStorage.h"

#include <map>
#include <stdexcept>
#include <string_view>

#include <libpq-fe.h>

#include "server/Schema.h"

namespace backend {
namespace {

// `?` placeholders become PostgreSQL's numbered `$1`, `$2`, ...; our SQL has no `?` inside literals.
std::string Numbered(const std::string& sql) {
    // For example, "a = ? AND b = ?" becomes "a = $1 AND b = $2", so parameters bind in the order
    // their marks appear.
    std::string result;
    int next = 1;
    for (char c : sql) {
        if (c == '?')
            result += "$" + std::to_string(next++);
        else
            result += c;
    }
    return result;
}

// Leaves the URL's password out of messages.
std::string Described(const std::string& url) {
    auto scheme = url.find("://");
    auto at = url.find('@');
    if (scheme == std::string::npos || at == std::string::npos) return url;
    return url.substr(0, scheme + 3) + "…" + url.substr(at);
}

// These SQLSTATE codes are a unique violation, a serialization failure and a deadlock. A null
// state, as for a lost connection, is no conflict.
bool IsConflict(const char* state) {
    std::string_view code = state ? state : "";
    return code == "23505" || code == "40001" || code == "40P01";
}

}  // namespace

// One libpq session with its own prepared statements. It has no lock, so one thread at a time may
// use it; the pool ensures this by moving ownership out and back.
class PostgresStorage::Connection : public SqlSession {
public:
    explicit Connection(const std::string& url) : description_(Described(url)) {
        connection_ = PQconnectdb(url.c_str());
        if (PQstatus(connection_) != CONNECTION_OK) {
            // The message is copied before PQfinish, which frees libpq's error text. PQfinish is
            // needed even after a failed connect, and the destructor does not run when the
            // constructor throws.
            std::string message = description_ + ": cannot connect: " + PQerrorMessage(connection_);
            PQfinish(connection_);
            throw std::runtime_error(message);
        }
        // The call goes through the base type because the override here takes both arguments and
        // has no default for the second.
        SqlSession& session = *this;
        session.Execute("SET client_min_messages TO WARNING");
    }
    ~Connection() override { PQfinish(connection_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Reads the state libpq last noted, without asking the server.
    bool Healthy() const { return PQstatus(connection_) == CONNECTION_OK; }
    // Errors are ignored: on a dead connection the command fails, and Release then drops that
    // connection.
    void Rollback() { PQclear(PQexec(connection_, "ROLLBACK")); }

    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters) override {
        Result result(Run(sql, parameters), &PQclear);
        std::vector<SqlRow> rows;
        int columns = PQnfields(result.get());
        for (int row = 0, count = PQntuples(result.get()); row < count; ++row) {
            std::vector<std::optional<std::string>> values;
            for (int column = 0; column < columns; ++column) {
                // SQL NULL must be tested for separately, since PQgetvalue returns an empty string
                // for it too.
                if (PQgetisnull(result.get(), row, column))
                    values.emplace_back(std::nullopt);
                else
                    values.emplace_back(PQgetvalue(result.get(), row, column));
            }
            rows.emplace_back(std::move(values));
        }
        return rows;
    }

    std::int64_t Execute(const std::string& sql, const std::vector<SqlValue>& parameters) override {
        Result result(Run(sql, parameters), &PQclear);
        const char* changed = PQcmdTuples(result.get());
        // PQcmdTuples gives an empty string for commands without a row count, such as BEGIN, and
        // stoll would throw on that.
        return changed && *changed ? std::stoll(changed) : 0;
    }

private:
    using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

    // The caller owns the returned result and must clear it. On failure Check has already cleared
    // it and thrown.
    PGresult* Run(const std::string& sql, const std::vector<SqlValue>& parameters) {
        const std::string& name = Prepared(sql, int(parameters.size()));
        // Sized once and never resized, so the c_str pointers kept in values stay valid until the
        // statement has run. A parameter that is neither number nor text keeps its null pointer,
        // which libpq sends as SQL NULL.
        std::vector<std::string> texts(parameters.size());
        std::vector<const char*> values(parameters.size(), nullptr);
        for (size_t i = 0; i < parameters.size(); ++i) {
            if (auto number = std::get_if<std::int64_t>(&parameters[i]))
                texts[i] = std::to_string(*number);
            else if (auto text = std::get_if<std::string>(&parameters[i]))
                texts[i] = *text;
            else
                continue;
            values[i] = texts[i].c_str();
        }
        PGresult* result =
            PQexecPrepared(connection_, name.c_str(), int(values.size()), values.data(), nullptr, nullptr, 0);
        Check(result, sql);
        return result;
    }

    // The name is stored only after the server accepts the statement, so a failed prepare is tried
    // again next time. Prepared statements outlive a rollback, so the cache stays right for the
    // whole session. References into the map stay valid as it grows.
    const std::string& Prepared(const std::string& sql, int parameterCount) {
        auto found = prepared_.find(sql);
        if (found != prepared_.end()) return found->second;
        std::string name = "s" + std::to_string(prepared_.size());
        PGresult* result = PQprepare(connection_, name.c_str(), Numbered(sql).c_str(), parameterCount, nullptr);
        Check(result, sql);
        PQclear(result);
        return prepared_.emplace(sql, name).first->second;
    }

    // A null result also reaches the throw, because PQresultStatus reports it as a fatal error.
    // Message and state are read before PQclear frees them.
    void Check(PGresult* result, const std::string& sql) {
        ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string message = description_ + ": " + PQresultErrorMessage(result) + " (in: " + sql + ")";
        bool conflict = IsConflict(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        PQclear(result);
        if (conflict) throw StorageConflict(message);
        throw std::runtime_error(message);
    }

    std::string description_;
    PGconn* connection_ = nullptr;
    std::map<std::string, std::string, std::less<>> prepared_;
};

// Opens the first connection, so an unreachable database or a failed migration throws here. The
// empty account means no row is locked.
PostgresStorage::PostgresStorage(const std::string& url, size_t poolSize) : url_(url), poolSize_(poolSize) {
    // Server processes that start together take turns at migrating.
    RunOnce(Access::Write, "", [](SqlSession& session) {
        // The lock lasts until the transaction ends. A process that waited here then finds the new
        // version recorded and has no steps left to run.
        session.Query("SELECT pg_advisory_xact_lock(7411)");
        Schema::Migrate(session);
    });
}

// Defined here because destroying idle_ needs the complete Connection type, which the header only
// declares.
PostgresStorage::~PostgresStorage() = default;

// Prefers an idle connection, opens a new one while fewer than poolSize_ exist, and otherwise
// waits without a time limit.
std::unique_ptr<PostgresStorage::Connection> PostgresStorage::Acquire() {
    std::unique_lock lock(mutex_);
    released_.wait(lock, [&] { return !idle_.empty() || open_ < poolSize_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    // The place is reserved before unlocking, so that slow connects do not hold up other threads
    // and the pool cannot exceed its size. If connecting fails, the place is given back and one
    // waiter woken to try.
    ++open_;
    lock.unlock();
    try {
        return std::make_unique<Connection>(url_);
    } catch (...) {
        lock.lock();
        --open_;
        released_.notify_one();
        throw;
    }
}

// An unhealthy connection gives up its place and closes when the parameter is destroyed. Either
// way one waiter can go on.
void PostgresStorage::Release(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    if (connection->Healthy())
        idle_.push_back(std::move(connection));
    else
        --open_;
    released_.notify_one();
}

void PostgresStorage::RunOnce(Access access, const std::string& account,
                              const std::function<void(SqlSession&)>& work) {
    auto connection = Acquire();
    SqlSession& session = *connection;
    try {
        session.Execute(access == Access::Write ? "BEGIN" : "BEGIN READ ONLY");
        // The row stays locked until commit or rollback. An id without a row locks nothing and
        // raises no error.
        if (access == Access::Write && !account.empty())
            session.Query("SELECT id FROM accounts WHERE id = ? FOR UPDATE", {account});
        work(session);
        // Inside the try, so a failed commit also rolls back, returns the connection and reaches
        // the caller.
        session.Execute("COMMIT");
    } catch (...) {
        connection->Rollback();
        Release(std::move(connection));
        throw;
    }
    Release(std::move(connection));
}

}  // namespace backend
