#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "server/BackendConfig.h"
#include "server/BackendServer.h"
#include "tests/support/TempFolder.h"

namespace httplib {
class Client;
}

namespace server_tests {

enum class StoreKind { Sqlite, Postgres };

std::string StoreName(const testing::TestParamInfo<StoreKind>& info);

struct Reply {
    int status = 0;
    nlohmann::json body;
    std::string retryAfter;  // the Retry-After header, empty when absent

    int errorCode() const { return body.value("errorCode", 0); }
    const nlohmann::json& data() const { return body.at("data"); }
};

// One client's kept-alive connection, for clients that make many calls.
class Connection {
public:
    explicit Connection(const std::string& baseUrl);
    ~Connection();
    Reply Call(const std::string& method, const nlohmann::json& body, const std::optional<std::string>& ticket = {});

private:
    std::unique_ptr<httplib::Client> client_;
};

// Our server on 127.0.0.1 over a fresh store of either kind, with a clock
// the test moves, and the calls a client makes through httplib::Client.
class ServerHarness {
public:
    static constexpr const char* titleId = "5A1F";

    explicit ServerHarness(StoreKind kind, backend::BackendConfig config = {});
    ~ServerHarness();

    std::atomic<std::int64_t>& clock() { return *clock_; }
    const std::string& databaseTarget() const { return target_; }
    const std::string& baseUrl() const { return baseUrl_; }

    Reply Call(const std::string& method, const nlohmann::json& body, const std::optional<std::string>& ticket = {},
               const std::string& contentType = "application/json") const;
    Reply Get(const std::string& path) const;
    Reply Raw(const std::string& method, const std::string& body, const std::string& contentType,
              const std::optional<std::string>& ticket = {}) const;

    // Logs in with a custom id (creating the account) and returns the session ticket.
    std::string Login(const std::string& customId) const;
    std::string PlayFabIdOf(const std::string& ticket) const;
    // GetPlayerCombinedInfo's payload asking for everything.
    nlohmann::json Everything(const std::string& ticket, const std::optional<std::string>& playFabId = {}) const;

private:
    testing_support::TempFolder folder_;
    std::shared_ptr<std::atomic<std::int64_t>> clock_;
    std::string target_;
    std::string baseUrl_;
    std::unique_ptr<backend::BackendServer> server_;
};

nlohmann::json AllInfo();

// Runs each case over SQLite and over PostgreSQL. Without PostgreSQL's
// programs its cases are skipped, saying so; a cluster that fails to start fails them.
class StoreTest : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override;
    ServerHarness& Start(backend::BackendConfig config = {});

    std::optional<ServerHarness> server_;
};

#define SERVER_TESTS_OVER_BOTH_STORES(Suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Stores, Suite, testing::Values(StoreKind::Sqlite, StoreKind::Postgres), \
                             StoreName)

}  // namespace server_tests
