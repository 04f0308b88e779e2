/*
 * Chooses the database from the target's prefix and repeats conflicting transactions. A target
 * with neither PostgreSQL prefix is taken as an SQLite path.
 */
#include "server/Storage.h"

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace backend {

std::unique_ptr<Storage> Storage::Open(const std::string& target) {
    if (target.starts_with("postgresql://") || target.starts_with("postgres://"))
        return std::make_unique<PostgresStorage>(target);
    return std::make_unique<SqliteStorage>(target);
}

void Storage::Run(Access access, const std::string& account, const std::function<void(SqlSession&)>& work) {
    for (int attempt = 1;; ++attempt) {
        try {
            RunOnce(access, account, work);
            return;
        } catch (const StorageConflict&) {
            // The eighth conflict goes to the caller; other exceptions are not caught here at all.
            if (attempt == attempts) throw;
        }
    }
}

}  // namespace backend
