/*
 * Runs the server inside the test process and speaks to it over HTTP as a client would. StoreTest
 * first decides whether the chosen store can be used, then Start builds a harness, which opens a
 * fresh database, installs a clock the test controls and starts listening. Calls serialise their
 * JSON and post it, and the answer is turned into a Reply that the tests inspect. Helpers such as
 * Login and Everything are built on those same calls and report an unexpected status as a test
 * failure.
 */
#include "tests/server/ServerHarness.h"

#include <httplib.h>

#include "server/Storage.h"
#include "tests/server/PostgresCluster.h"

namespace server_tests {

using nlohmann::json;

// Becomes the last part of the test's name, where googletest accepts only letters, digits and
// underscores.
std::string StoreName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

json AllInfo() {
    json flags = json::object();
    for (const char* name : {"GetUserAccountInfo", "GetUserInventory", "GetUserVirtualCurrency", "GetUserData",
                             "GetUserReadOnlyData", "GetCharacterInventories", "GetCharacterList", "GetTitleData",
                             "GetPlayerStatistics", "GetPlayerProfile"})
        flags[name] = true;
    return flags;
}

ServerHarness::ServerHarness(StoreKind kind, backend::BackendConfig config)
    : clock_(std::make_shared<std::atomic<std::int64_t>>(1'767'225'600'000)) {  // 2026-01-01T00:00:00Z
    if (kind == StoreKind::Postgres) {
        std::string whyNot;
        // Get() is used without a null check because StoreTest::SetUp has already skipped or
        // failed the test when there is no cluster. A harness built outside that fixture has to
        // check first.
        target_ = PostgresCluster::Get(whyNot)->NewDatabase();
    } else {
        target_ = (folder_.path() / "accounts.db").string();
    }
    // Fills in only a missing id, so a test can still run the server under another title.
    if (config.titleId.empty()) config.titleId = titleId;
    // The lambda holds its own share of the clock, so the server can read it for as long as it
    // keeps the function, while the test changes the same atomic.
    config.clock = [clock = clock_] { return clock->load(); };
    server_ = std::make_unique<backend::BackendServer>(std::move(config), backend::Storage::Open(target_), 64);
    server_->Start("127.0.0.1", 0);
    baseUrl_ = server_->baseUrl();
}

// server_ is the last member declared, so it is destroyed first, before the folder that holds its
// SQLite file.
ServerHarness::~ServerHarness() = default;

// A skip or a fatal failure here keeps the test body from running, so Start is never reached
// without a usable store.
void StoreTest::SetUp() {
    if (GetParam() != StoreKind::Postgres) return;
    if (!PostgresCluster::Installed()) GTEST_SKIP() << PostgresCluster::notInstalled;
    std::string whyNot;
    if (!PostgresCluster::Get(whyNot)) FAIL() << whyNot;
}

ServerHarness& StoreTest::Start(backend::BackendConfig config) {
    // Builds the harness in place. A second Start in one test destroys the first server, and
    // references to it become invalid.
    server_.emplace(GetParam(), std::move(config));
    return *server_;
}

namespace {

Reply ReplyOf(const httplib::Result& result) {
    Reply reply;
    // Records the failure and returns status 0 with a null body. Reading errorCode() or data()
    // from such a Reply throws.
    if (!result) {
        ADD_FAILURE() << "no HTTP answer: " << httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    // Parsing without exceptions: a body that isn't JSON becomes a discarded value, and the status
    // can still be checked.
    reply.body = json::parse(result->body, nullptr, false);
    reply.retryAfter = result->get_header_value("Retry-After");
    return reply;
}

}  // namespace

Connection::Connection(const std::string& baseUrl) : client_(std::make_unique<httplib::Client>(baseUrl)) {
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
}

// Defined here because the header only declares httplib::Client, and unique_ptr needs the complete
// type to delete it.
Connection::~Connection() = default;

Reply Connection::Call(const std::string& method, const json& body, const std::optional<std::string>& ticket) {
    httplib::Headers headers;
    if (ticket) headers.emplace("X-Authorization", *ticket);
    return ReplyOf(client_->Post(("/Client/" + method).c_str(), headers, body.dump(), "application/json"));
}

Reply ServerHarness::Raw(const std::string& method, const std::string& body, const std::string& contentType,
                         const std::optional<std::string>& ticket) const {
    // A new client for each call, so calls share no connection. The body goes out untouched, which
    // lets tests send broken JSON.
    httplib::Client client(baseUrl_);
    httplib::Headers headers;
    if (ticket) headers.emplace("X-Authorization", *ticket);
    return ReplyOf(client.Post(("/Client/" + method).c_str(), headers, body, contentType.c_str()));
}

Reply ServerHarness::Call(const std::string& method, const json& body, const std::optional<std::string>& ticket,
                          const std::string& contentType) const {
    return Raw(method, body.dump(), contentType, ticket);
}

// Leaves retryAfter empty even if the header was sent; only the POST calls fill it.
Reply ServerHarness::Get(const std::string& path) const {
    httplib::Client client(baseUrl_);
    auto result = client.Get(path.c_str());
    Reply reply;
    if (!result) {
        ADD_FAILURE() << "no HTTP answer for GET " << path;
        return reply;
    }
    reply.status = result->status;
    reply.body = json::parse(result->body, nullptr, false);
    return reply;
}

std::string ServerHarness::Login(const std::string& customId) const {
    Reply reply = Call("LoginWithCustomID", {{"TitleId", titleId}, {"CustomId", customId}, {"CreateAccount", true}});
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    // A failed login has already been reported, and the empty ticket lets the test carry on
    // without reading a missing "data".
    return reply.status == 200 ? reply.data()["SessionTicket"].get<std::string>() : "";
}

std::string ServerHarness::PlayFabIdOf(const std::string& ticket) const {
    Reply reply = Call("GetAccountInfo", json::object(), ticket);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return reply.status == 200 ? reply.data()["AccountInfo"]["PlayFabId"].get<std::string>() : "";
}

json ServerHarness::Everything(const std::string& ticket, const std::optional<std::string>& playFabId) const {
    json request = {{"InfoRequestParameters", AllInfo()}};
    if (playFabId) request["PlayFabId"] = *playFabId;
    Reply reply = Call("GetPlayerCombinedInfo", request, ticket);
    EXPECT_EQ(reply.status, 200) << reply.body.dump();
    return reply.status == 200 ? reply.data()["InfoResultPayload"] : json::object();
}

}  // namespace server_tests
