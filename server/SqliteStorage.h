#pragma once

#include <map>
#include <mutex>
#include <string>

#include "server/Storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

// One SQLite file in WAL mode. One connection behind a lock serves every
// thread, so writes are serialised in this process; BEGIN IMMEDIATE and a
// busy timeout keep other processes on the same file apart. Statements are
// prepared once and reused. Commits survive a killed process (WAL with
// synchronous=NORMAL); a power cut may drop the last ones.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

protected:
    void RunOnce(Access access, const std::string& account, const std::function<void(SqlSession&)>& work) override;

private:
    class Session;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace backend
