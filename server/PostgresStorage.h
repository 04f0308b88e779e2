#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace backend {

// A PostgreSQL database, shared by any number of server processes. Each
// transaction takes a connection from a small pool; a write first locks its
// account's row (SELECT ... FOR UPDATE), so writes to one account queue up
// whichever process serves them. Statements are prepared once per connection.
class PostgresStorage : public Storage {
public:
    explicit PostgresStorage(const std::string& url, size_t poolSize = 16);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

protected:
    void RunOnce(Access access, const std::string& account, const std::function<void(SqlSession&)>& work) override;

private:
    class Connection;

    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);

    std::string url_;
    size_t poolSize_;
    std::mutex mutex_;
    std::condition_variable released_;
    std::vector<std::unique_ptr<Connection>> idle_;
    size_t open_ = 0;
};

}  // namespace backend
