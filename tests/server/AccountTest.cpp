/*
 * Drives the backend's API through a test server and checks who may do what: how long a session
 * ticket works, how credentials lead back to an account, what one player sees of another, and how
 * friends are added. A login returns a ticket, later calls present it, and the tests compare
 * status, error code or data. Each test starts its own server for the store kind given as its
 * parameter. Time moves only when a test advances the server's clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/server/ServerHarness.h"

namespace server_tests {
namespace {

using nlohmann::json;

class TicketTest : public StoreTest {};

TEST_P(TicketTest, TicketsExpireAfterTheirLifetime) {
    backend::BackendConfig config;
    // The clock counts milliseconds, so 60 seconds end at 60'000: the call after 59'999 still
    // passes, and one more millisecond makes the same ticket fail with 1100.
    config.ticketLifetimeSeconds = 60;
    auto& server = Start(config);
    std::string ticket = server.Login("expiry");
    EXPECT_EQ(ticket.size(), 64u) << "256 bits as hexadecimal";
    server.clock() += 59'999;
    EXPECT_EQ(server.Call("GetTime", json::object(), ticket).status, 200);
    server.clock() += 1;
    EXPECT_EQ(server.Call("GetTime", json::object(), ticket).errorCode(), 1100);
    std::string fresh = server.Login("expiry");
    EXPECT_EQ(server.Call("GetTime", json::object(), fresh).status, 200) << "a new login opens a new session";
}

TEST_P(TicketTest, TicketsAreKeptOnlyAsHashes) {
    if (GetParam() != StoreKind::Sqlite) GTEST_SKIP() << "reads the SQLite file's bytes";
    auto& server = Start();
    std::string ticket = server.Login("hashed");
    server.Call("UpdateUserData", {{"Data", {{"Progress", "1"}}}}, ticket);
    std::string stored;
    // SQLite in write-ahead mode keeps recent changes in a second file ending in "-wal", so both
    // are read. A file that does not exist adds nothing to the text.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream file(server.databaseTarget() + suffix, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        stored += bytes.str();
    }
    // The plain key must be found first; otherwise an empty or wrong file would also pass the
    // ticket check below.
    EXPECT_NE(stored.find("Progress"), std::string::npos) << "the check reads the right files";
    EXPECT_EQ(stored.find(ticket), std::string::npos);
}

SERVER_TESTS_OVER_BOTH_STORES(TicketTest);

class AccountTest : public StoreTest {};

TEST_P(AccountTest, PasswordLoginUsesTheAddedCredentials) {
    auto& server = Start();
    std::string ticket = server.Login("with-password");
    json credentials = {{"Username", "solver"}, {"Password", "correct horse"}, {"Email", "solver@example.org"}};
    ASSERT_EQ(server.Call("AddUsernamePassword", credentials, ticket).status, 200);
    // The credentials are the same but the account is a second one, so only the user name already
    // being taken can cause the refusal.
    EXPECT_EQ(server.Call("AddUsernamePassword", credentials, server.Login("other")).errorCode(), 1009)
        << "user name taken";

    auto login = [&](const char* name, const char* password) {
        return server.Call("LoginWithPlayFab",
                           {{"TitleId", ServerHarness::titleId}, {"Username", name}, {"Password", password}});
    };
    Reply good = login("solver", "correct horse");
    ASSERT_EQ(good.status, 200) << good.body.dump();
    // The password login must lead to the account that added the credentials, not to a new one.
    EXPECT_EQ(good.data()["PlayFabId"], server.PlayFabIdOf(ticket));
    EXPECT_EQ(login("solver", "wrong horse").errorCode(), 1003);
    EXPECT_EQ(login("nobody", "correct horse").errorCode(), 1001) << "the client's name check reads 1001 as free";
}

TEST_P(AccountTest, OthersSeeOnlyPublicData) {
    auto& server = Start();
    std::string owner = server.Login("owner");
    std::string visitor = server.Login("visitor");
    server.Call("UpdateUserData", {{"Data", {{"Secret", "s"}}}}, owner);
    server.Call("UpdateUserData", {{"Data", {{"Shown", "p"}}}, {"Permission", "Public"}}, owner);
    server.Call("UpdateUserTitleDisplayName", {{"DisplayName", "Owner"}}, owner);

    json seen = server.Everything(visitor, server.PlayFabIdOf(owner));
    // One entry in all means that "Secret", written without a permission, was left out for the
    // visitor.
    EXPECT_EQ(seen["UserData"].size(), 1u);
    EXPECT_TRUE(seen["UserData"].contains("Shown"));
    EXPECT_FALSE(seen.contains("UserInventory"));
    EXPECT_FALSE(seen["AccountInfo"].contains("CustomIdInfo"));
    EXPECT_FALSE(seen["AccountInfo"].contains("PrivateInfo"));

    json byName = server.Call("GetAccountInfo", {{"TitleDisplayName", "Owner"}}, visitor).data();
    EXPECT_EQ(byName["AccountInfo"]["PlayFabId"], server.PlayFabIdOf(owner));
    // A display name already held is refused to a second account, so the lookup above stays
    // unambiguous.
    EXPECT_EQ(server.Call("UpdateUserTitleDisplayName", {{"DisplayName", "Owner"}}, visitor).errorCode(), 1058);
}

TEST_P(AccountTest, FriendsAreAddedOnce) {
    auto& server = Start();
    std::string me = server.Login("me");
    std::string friendId = server.PlayFabIdOf(server.Login("friend"));
    EXPECT_TRUE(server.Call("AddFriend", {{"FriendPlayFabId", friendId}}, me).data()["Created"].get<bool>());
    // The repeated request gets an error, and the list read afterwards must still hold a single
    // entry.
    EXPECT_EQ(server.Call("AddFriend", {{"FriendPlayFabId", friendId}}, me).errorCode(), 1183);
    json friends = server.Call("GetFriendsList", json::object(), me).data()["Friends"];
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0]["FriendPlayFabId"], friendId);
}

SERVER_TESTS_OVER_BOTH_STORES(AccountTest);

}  // namespace
}  // namespace server_tests
