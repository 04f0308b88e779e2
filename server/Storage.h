#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "server/SqlSession.h"

namespace backend {

// Where accounts live: SQLite (a file) or PostgreSQL (a postgresql:// URL).
// Work runs as one transaction on a session; it is repeated from the start
// when the database reports a conflict, so it must not act outside the
// database before it returns. A write names the account it changes, and
// writes to one account run one at a time, across server processes too.
class Storage {
public:
    enum class Access { Read, Write };

    virtual ~Storage() = default;

    // A path opens (and creates) an SQLite file; postgresql:// and postgres:// URLs a PostgreSQL database.
    static std::unique_ptr<Storage> Open(const std::string& target);

    template <class Work>
    auto Read(Work work) {
        return Transact(Access::Read, "", std::move(work));
    }
    // `account` empty: a write that creates accounts and locks none.
    template <class Work>
    auto Write(const std::string& account, Work work) {
        return Transact(Access::Write, account, std::move(work));
    }

protected:
    virtual void RunOnce(Access access, const std::string& account, const std::function<void(SqlSession&)>& work) = 0;

private:
    static constexpr int attempts = 8;

    template <class Work>
    auto Transact(Access access, const std::string& account, Work work) {
        using Result = std::invoke_result_t<Work&, SqlSession&>;
        if constexpr (std::is_void_v<Result>) {
            Run(access, account, [&](SqlSession& session) { work(session); });
        } else {
            std::optional<Result> result;
            Run(access, account, [&](SqlSession& session) { result.emplace(work(session)); });
            return std::move(*result);
        }
    }

    void Run(Access access, const std::string& account, const std::function<void(SqlSession&)>& work);
};

}  // namespace backend
