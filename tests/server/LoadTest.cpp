/*
 * Puts many threads on the backend at once and then reads the totals back, so that a lost or
 * doubled write shows as a wrong count. Threads only count failures or fill their own slot; the
 * checks run on the main thread after every join. The cases cover many clients on a few accounts,
 * two servers over one database, and simultaneous first logins with one id.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "server/BackendServer.h"
#include "server/Storage.h"
#include "tests/server/ServerHarness.h"

namespace server_tests {
namespace {

using nlohmann::json;

class LoadTest : public StoreTest {};

// Under AddressSanitizer each write costs many times more; the races it
// watches need the fifty clients at once, not the full count of writes.
#ifdef __SANITIZE_ADDRESS__
constexpr int writesPerClient = 40;
#else
constexpr int writesPerClient = 200;
#endif

// Ten clients share each account, so every write races others on the same account.
TEST_P(LoadTest, FiftyClientsWritingAtOnceLoseNothing) {
    // Clients must be a multiple of accounts for the sums below: 50 / 5 gives each account exactly
    // 10 clients.
    constexpr int clients = 50, writes = writesPerClient, accounts = 5;
    auto& server = Start();
    std::vector<std::string> tickets;
    for (int a = 0; a < accounts; ++a) tickets.push_back(server.Login("load-" + std::to_string(a)));

    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            // Each thread has its own connection, so the requests really overlap instead of
            // queuing on a shared one.
            Connection connection(server.baseUrl());
            for (int w = 0; w < writes; ++w) {
                // The first key is unique to this write, while the "last-" key is overwritten each
                // time, so one request both adds and replaces.
                json data = {{"c" + std::to_string(c) + "-" + std::to_string(w), std::to_string(w)},
                             {"last-" + std::to_string(c), std::to_string(w)}};
                Reply reply = connection.Call("UpdateUserData", {{"Data", data}}, tickets[size_t(c % accounts)]);
                if (reply.status != 200) ++failures;
            }
        });
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(failures, 0);

    for (int a = 0; a < accounts; ++a) {
        json payload = server.Everything(tickets[size_t(a)]);
        // A request that writes two keys still counts as one version: with 200 writes, 10 * 200 =
        // 2000.
        EXPECT_EQ(payload["UserDataVersion"], clients / accounts * writes) << "one version per write";
        // Each client leaves its unique keys and one "last-" key: with 200 writes, 10 * 201 = 2010
        // entries.
        EXPECT_EQ(payload["UserData"].size(), size_t(clients / accounts * (writes + 1)));
        // Account a belongs to clients a, a + 5, a + 10 and so on, matching c % accounts above. A
        // client writes in sequence, so its "last-" key must hold the final number, 199 for 200
        // writes.
        for (int c = a; c < clients; c += accounts)
            EXPECT_EQ(payload["UserData"]["last-" + std::to_string(c)]["Value"], std::to_string(writes - 1));
    }
}

// As several server processes behind a load balancer: clients alternate
// between two servers over one database, all writing the same account.
TEST_P(LoadTest, TwoServersOverOneDatabaseKeepEveryWrite) {
    constexpr int clients = 20, writes = 50;
    auto& server = Start();
    backend::BackendConfig config;
    config.titleId = ServerHarness::titleId;
    // Both servers read one clock, so they judge the shared ticket's age by the same time.
    config.clock = [&server] { return server.clock().load(); };
    backend::BackendServer second(config, backend::Storage::Open(server.databaseTarget()), 32);
    // Port 0 lets the system pick a free port; clients then learn it from baseUrl().
    second.Start("127.0.0.1", 0);
    std::string ticket = server.Login("shared");

    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            // Odd clients present the ticket to a server that did not issue it, so their calls
            // succeed only if that server accepts the session too.
            Connection connection(c % 2 ? second.baseUrl() : server.baseUrl());
            for (int w = 0; w < writes; ++w) {
                json data = {{"c" + std::to_string(c) + "-" + std::to_string(w), "v"}};
                if (connection.Call("UpdateUserData", {{"Data", data}}, ticket).status != 200) ++failures;
            }
        });
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(failures, 0);
    json payload = server.Everything(ticket);
    EXPECT_EQ(payload["UserDataVersion"], clients * writes);
    EXPECT_EQ(payload["UserData"].size(), size_t(clients * writes));
}

TEST_P(LoadTest, ConcurrentFirstLoginsMakeOneAccount) {
    auto& server = Start();
    // The slots exist before the threads start, so each thread writes its own string and no lock
    // or reallocation is involved.
    std::vector<std::string> ids(20);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < ids.size(); ++i)
        threads.emplace_back([&, i] { ids[i] = server.PlayFabIdOf(server.Login("same device")); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1u);
}

SERVER_TESTS_OVER_BOTH_STORES(LoadTest);

}  // namespace
}  // namespace server_tests
