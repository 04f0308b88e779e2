/*
 * Sends requests to a real server over HTTP and checks the status, the JSON envelope and the error
 * code that come back. A table of requests runs in one loop against one server, so a row can see
 * what earlier rows stored; further tests cover the body limit, the login result and the pages
 * read with GET. These run once per kind of store through the StoreTest fixture, whose Start
 * builds a fresh server. The last two tests build the server themselves, because they check a
 * constructor argument and a listening call that the harness doesn't pass on.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>
#include <vector>

#include <httplib.h>

#include "tests/server/ServerHarness.h"

namespace server_tests {
namespace {

using nlohmann::json;

// Which X-Authorization header a row sends: none, the ticket of the account logged in before the
// loop, or a made-up one. None and Unknown are kept apart because the GetAccountInfo rows expect
// different codes for them, 1074 and 1100.
enum class Ticket { None, Valid, Unknown };

// One request and the answer it must get. The fields with defaults come last, so a plain row stops
// after errorCode and goes out as JSON with a valid ticket. A row that needs a later field has to
// spell out those before it, as in Ticket::Valid, "application/json", "Price".
struct Case {
    const char* name;
    const char* method;
    std::string body;  // sent as it stands, so malformed bodies can be sent too
    // Compared twice: with the HTTP status and with the "code" inside the envelope.
    int status;
    int errorCode;  // 0: a success envelope
    Ticket ticket = Ticket::Valid;
    const char* contentType = "application/json";
    // Null skips the check. A nested field is looked up as one flat key with a dot in it, such as
    // "InfoRequestParameters.GetUserData", not as a path.
    const char* detailsField = nullptr;  // a field errorDetails must name
};

// Puts the right title id in front of the fields in `extra`, so Login(R"("CustomId": "nobody")")
// gives {"TitleId": "5A1F", "CustomId": "nobody"}. The comma is already there, so `extra` needs at
// least one field; an empty one would make malformed JSON.
std::string Login(const char* extra) {
    return std::string(R"({"TitleId": "5A1F", )") + extra + "}";
}

// Rows run from top to bottom on one server, so a new row must allow for what earlier ones left
// behind: "c1" exists after the first row. Several rows sit on a limit. The 25 Cyrillic letters
// take 50 bytes in UTF-8 and pass while 26 Latin ones fail, so names are measured in characters,
// not bytes. 4294967296 is 2^32, one more than 32 unsigned bits hold. "[1, 2]" parses but isn't an
// object, hence 1000, while 100000 open brackets must give the 1071 of malformed JSON and not
// exhaust the stack.
const std::vector<Case> cases = {
    {"custom id login creates the account", "LoginWithCustomID", Login(R"("CustomId": "c1", "CreateAccount": true)"), 200, 0, Ticket::None},
    {"unknown custom id without CreateAccount", "LoginWithCustomID", Login(R"("CustomId": "nobody")"), 400, 1001, Ticket::None},
    {"android device login", "LoginWithAndroidDeviceID", Login(R"("AndroidDeviceId": "a1", "AndroidDevice": "Pixel", "OS": "14", "CreateAccount": true)"), 200, 0, Ticket::None},
    {"iOS device login", "LoginWithIOSDeviceID", Login(R"("DeviceId": "i1", "DeviceModel": "iPhone", "OS": "17", "CreateAccount": true)"), 200, 0, Ticket::None},
    {"title id of another title", "LoginWithCustomID", R"({"TitleId": "BEEF", "CustomId": "c1", "CreateAccount": true})", 400, 1004, Ticket::None, "application/json", "TitleId"},
    {"title id missing", "LoginWithCustomID", R"({"CustomId": "c1", "CreateAccount": true})", 400, 1004, Ticket::None},
    {"title id in other letter case", "LoginWithCustomID", R"({"TitleId": "5a1f", "CustomId": "c1", "CreateAccount": true})", 200, 0, Ticket::None},
    {"custom id missing", "LoginWithCustomID", Login(R"("CreateAccount": true)"), 400, 1000, Ticket::None, "application/json", "CustomId"},
    {"custom id of the wrong type", "LoginWithCustomID", Login(R"("CustomId": 7, "CreateAccount": true)"), 400, 1000, Ticket::None, "application/json", "CustomId"},
    {"CreateAccount of the wrong type", "LoginWithCustomID", Login(R"("CustomId": "c1", "CreateAccount": "yes")"), 400, 1000, Ticket::None, "application/json", "CreateAccount"},
    {"info flags of the wrong type", "LoginWithCustomID", Login(R"("CustomId": "c1", "CreateAccount": true, "InfoRequestParameters": {"GetUserData": 1})"), 400, 1000, Ticket::None, "application/json", "InfoRequestParameters.GetUserData"},
    {"password login of an unknown user", "LoginWithPlayFab", Login(R"("Username": "nobody", "Password": "secret-1")"), 400, 1001, Ticket::None},
    {"password too short", "LoginWithPlayFab", Login(R"("Username": "someone", "Password": "abc")"), 400, 1000, Ticket::None, "application/json", "Password"},
    {"user name too short", "LoginWithPlayFab", Login(R"("Username": "ab", "Password": "secret-1")"), 400, 1000, Ticket::None, "application/json", "Username"},
    {"Game Center login cannot be verified", "LoginWithGameCenter", Login(R"("PlayerId": "G:1", "CreateAccount": true)"), 400, 1429, Ticket::None},
    {"Google login cannot be verified", "LoginWithGoogleAccount", Login(R"("ServerAuthCode": "4/abc", "CreateAccount": true)"), 400, 1026, Ticket::None},
    {"Facebook login cannot be verified", "LoginWithFacebook", Login(R"("AccessToken": "EAAB", "CreateAccount": true)"), 400, 1013, Ticket::None},
    {"malformed JSON", "LoginWithCustomID", R"({"TitleId": "5A1F", "CustomId": )", 400, 1071, Ticket::None},
    {"a body that is not an object", "GetTime", "[1, 2]", 400, 1000},
    {"JSON nested 100000 deep", "GetTime", std::string(100000, '['), 400, 1071},
    {"an empty body", "GetTime", "", 400, 1071},
    {"text/plain", "GetTime", "{}", 400, 1144, Ticket::Valid, "text/plain"},
    {"JSON with a charset", "GetTime", "{}", 200, 0, Ticket::Valid, "application/json; charset=utf-8"},
    {"JSON in capitals", "GetTime", "{}", 200, 0, Ticket::Valid, "Application/JSON"},
    {"unknown method", "GetEverythingForFree", "{}", 404, 1131},
    {"no ticket", "GetAccountInfo", "{}", 401, 1074, Ticket::None},
    {"unknown ticket", "GetAccountInfo", "{}", 401, 1100, Ticket::Unknown},
    {"account info of the caller", "GetAccountInfo", "{}", 200, 0},
    {"account info of nobody", "GetAccountInfo", R"({"PlayFabId": "0000000000000000"})", 400, 1001},
    {"display name too short", "UpdateUserTitleDisplayName", R"({"DisplayName": "ab"})", 400, 1000, Ticket::Valid, "application/json", "DisplayName"},
    {"display name of 25 Cyrillic letters", "UpdateUserTitleDisplayName", R"({"DisplayName": "абвгдеёжзийклмнопрстуфхцч"})", 200, 0},
    {"display name of 26 characters", "UpdateUserTitleDisplayName", R"({"DisplayName": "abcdefghijklmnopqrstuvwxyz"})", 400, 1000},
    {"friends list", "GetFriendsList", R"({"ExternalPlatformFriends": "Facebook"})", 200, 0},
    {"a friend who does not exist", "AddFriend", R"({"FriendPlayFabId": "0000000000000000"})", 400, 1001},
    {"Facebook ids", "GetPlayFabIDsFromFacebookIDs", R"({"FacebookIDs": ["1", "2"]})", 200, 0},
    {"Google link cannot be verified", "LinkGoogleAccount", R"({"ServerAuthCode": "4/abc", "ForceLink": true})", 400, 1026},
    {"Game Center link cannot be verified", "LinkGameCenterAccount", R"({"GameCenterId": "G:1", "ForceLink": true})", 400, 1429},
    {"unlinking what was never linked", "UnlinkGameCenterAccount", "{}", 400, 1014},
    {"multiplayer token", "GetPhotonAuthenticationToken", R"({"PhotonApplicationId": "8f6e9c2a-1b3d-4e5f-9a7b-0c1d2e3f4a5b"})", 400, 1139},
    {"combined info without parameters", "GetPlayerCombinedInfo", "{}", 400, 1000, Ticket::Valid, "application/json", "InfoRequestParameters"},
    {"user data value that is a number", "UpdateUserData", R"({"Data": {"Progress": 3}})", 400, 1000, Ticket::Valid, "application/json", "Data"},
    {"user data key with !", "UpdateUserData", R"({"Data": {"!Progress": "3"}})", 400, 1000, Ticket::Valid, "application/json", "Data"},
    {"user data key of blanks", "UpdateUserData", R"({"Data": {"  ": "3"}})", 400, 1000},
    {"user data key set and removed", "UpdateUserData", R"({"Data": {"a": "1"}, "KeysToRemove": ["a"]})", 400, 1000},
    {"unknown permission", "UpdateUserData", R"({"Data": {"a": "1"}, "Permission": "Secret"})", 400, 1000, Ticket::Valid, "application/json", "Permission"},
    {"statistics", "GetPlayerStatistics", R"({"StatisticNames": ["Score"]})", 200, 0},
    {"catalog", "GetCatalogItems", R"({"CatalogVersion": "1"})", 200, 0},
    {"buying an item not in the catalog", "PurchaseItem", R"({"ItemId": "gold", "VirtualCurrency": "GO", "Price": 1})", 400, 1047},
    {"buying with an unknown currency", "PurchaseItem", R"({"ItemId": "review", "VirtualCurrency": "GO", "Price": 0})", 400, 1051},
    {"a price beyond 32 bits", "PurchaseItem", R"({"ItemId": "review", "VirtualCurrency": "GO", "Price": 4294967296})", 400, 1000, Ticket::Valid, "application/json", "Price"},
    {"consuming an item the player lacks", "ConsumeItem", R"({"ItemInstanceId": "0000000000000000", "ConsumeCount": 1})", 400, 1047},
    {"client adds currency", "AddUserVirtualCurrency", R"({"VirtualCurrency": "GO", "Amount": 1000000})", 403, 1082},
    {"client subtracts currency", "SubtractUserVirtualCurrency", R"({"VirtualCurrency": "GO", "Amount": 1})", 403, 1082},
    {"server time", "GetTime", "{}", 200, 0},
    {"news", "GetTitleNews", R"({"Count": 5})", 200, 0},
    {"title data", "GetTitleData", R"({"Keys": ["ReviewInGame"]})", 200, 0},
    {"script without a function name", "ExecuteCloudScript", R"({"FunctionParameter": {}})", 400, 1000, Ticket::Valid, "application/json", "FunctionName"},
};

// Adds nothing to StoreTest; it gives these tests a suite name of their own to instantiate over
// the stores.
class ProtocolTest : public StoreTest {};

TEST_P(ProtocolTest, EachRequestGetsItsEnvelope) {
    auto& server = Start();
    // Logged in once and shared by the rows that ask for a valid ticket. The login rows use other
    // custom ids and leave this account alone.
    std::string ticket = server.Login("table");
    for (const Case& c : cases) {
        // Names the row in a failure message, which would otherwise point only at the loop. The
        // checks below are EXPECTs, so a failed one doesn't keep later rows from running.
        SCOPED_TRACE(c.name);
        // Stays empty for Ticket::None, and then no header is sent at all, which differs from
        // sending an empty one.
        std::optional<std::string> sent;
        if (c.ticket == Ticket::Valid) sent = ticket;
        if (c.ticket == Ticket::Unknown) sent = std::string(64, 'f');
        Reply reply = server.Raw(c.method, c.body, c.contentType, sent);
        EXPECT_EQ(reply.status, c.status) << reply.body.dump();
        // The envelope repeats the HTTP status. A missing "code" reads as 0 and fails here, but a
        // reply that isn't a JSON object makes value() throw, which ends the whole table.
        EXPECT_EQ(reply.body.value("code", 0), c.status);
        if (c.errorCode == 0) {
            EXPECT_EQ(reply.body.value("status", ""), "OK");
            // The contains() check comes first because operator[] on a non-const object would add
            // a missing "data" as null.
            EXPECT_TRUE(reply.body.contains("data") && reply.body["data"].is_object());
            continue;
        }
        EXPECT_EQ(reply.errorCode(), c.errorCode) << reply.body.dump();
        // A missing member is added as null by operator[], so it fails is_string() without an
        // exception.
        EXPECT_TRUE(reply.body["error"].is_string() && reply.body["errorMessage"].is_string());
        if (c.detailsField) {
            // With no errorDetails in the reply, operator[] yields null and contains() on null is
            // false, so the row fails with the body printed.
            EXPECT_TRUE(reply.body["errorDetails"].contains(c.detailsField)) << reply.body.dump();
        }
    }
}

// The limit leaves room for the short login body, while the value of 4096 characters alone is four
// times the 1024 bytes allowed. The error code is the one malformed JSON gets; only the status 413
// tells the two apart.
TEST_P(ProtocolTest, OversizedBodyIsRefusedWithAnEnvelope) {
    backend::BackendConfig config;
    config.bodyLimit = 1024;
    auto& server = Start(config);
    std::string ticket = server.Login("big");
    json big = {{"Data", {{"Progress", std::string(4096, 'x')}}}};
    Reply reply = server.Call("UpdateUserData", big, ticket);
    EXPECT_EQ(reply.status, 413);
    EXPECT_EQ(reply.errorCode(), 1071);
    // Call opens a new connection each time, so this shows that the refusal didn't stop the server
    // from accepting further clients.
    EXPECT_EQ(server.Call("GetTime", json::object(), ticket).status, 200) << "the server keeps serving";
}

// Sends the same login twice with the clock moved between, so that the first answer describes a
// new account and the second a returning one.
TEST_P(ProtocolTest, LoginResultHasTheProtocolShape) {
    auto& server = Start();
    json request = {{"TitleId", ServerHarness::titleId}, {"CustomId", "shape"}, {"CreateAccount", true},
                    {"InfoRequestParameters", AllInfo()}};
    // data() refers into a Reply that is gone at the end of this statement, so the result has to
    // be copied into a json value; a reference would dangle.
    json first = server.Call("LoginWithCustomID", request).data();
    EXPECT_TRUE(first["NewlyCreated"].get<bool>());
    // Year 1 stands for "no earlier login", so clients get a date in the usual format even on the
    // first one.
    EXPECT_EQ(first["LastLoginTime"], "0001-01-01T00:00:00.000Z");
    // The same length as the sixteen zeros the table uses for a player who doesn't exist.
    EXPECT_EQ(first["PlayFabId"].get<std::string>().size(), 16u);
    EXPECT_EQ(first["EntityToken"]["Entity"]["Type"], "title_player_account");
    EXPECT_EQ(first["InfoResultPayload"]["AccountInfo"]["CustomIdInfo"]["CustomId"], "shape");
    // Empty parts must still be present: an empty array here and version 0 below, since nothing
    // has been stored for this account.
    EXPECT_EQ(first["InfoResultPayload"]["UserInventory"], json::array());
    EXPECT_EQ(first["InfoResultPayload"]["UserDataVersion"], 0);

    // The clock counts milliseconds, so this is 90 seconds, passed without waiting.
    server.clock() += 90'000;
    json second = server.Call("LoginWithCustomID", request).data();
    EXPECT_FALSE(second["NewlyCreated"].get<bool>());
    EXPECT_EQ(second["PlayFabId"], first["PlayFabId"]);
    // The time of the login before this one. The second login happens at 00:01:30, so a server
    // that stored the new time before building its answer would fail here.
    EXPECT_EQ(second["LastLoginTime"], "2026-01-01T00:00:00.000Z");
    // Logging in again issues a new ticket and doesn't hand out the earlier one.
    EXPECT_NE(second["SessionTicket"], first["SessionTicket"]);
}

// The same settings are read in two ways. The page returns them with their JSON types, while
// GetTitleData returns each value as text: true becomes "true" and 600 becomes "600".
TEST_P(ProtocolTest, ProbePagesAndRemoteSettings) {
    backend::BackendConfig config;
    config.remoteSettings = {{"ReviewInGame", true}, {"intervalWatchVideoAd", 600}};
    auto& server = Start(config);
    EXPECT_EQ(server.Get("/").status, 200);
    EXPECT_EQ(server.Get("/status").status, 200);
    EXPECT_EQ(server.Get("/remote-settings.json").body, config.remoteSettings);
    std::string ticket = server.Login("settings");
    json titleData = server.Call("GetTitleData", json::object(), ticket).data()["Data"];
    // The outer parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(titleData, (json{{"ReviewInGame", "true"}, {"intervalWatchVideoAd", "600"}}));
}

// Has to name the suite, or the TEST_P cases above would have no parameter to run with.
SERVER_TESTS_OVER_BOTH_STORES(ProtocolTest);

// With 0 as the third constructor argument, kept-alive connections are refused at construction,
// and clients arriving together must still each get an answer on a connection used for one call.
TEST(ServerWithoutThreads, AnswersClientsThatComeAtOnceInTurnAndRefusesKeptConnections) {
    testing_support::TempFolder folder;
    backend::BackendConfig config;
    config.titleId = ServerHarness::titleId;
    // Opens the file anew for each server built below, as each constructor call takes a store of
    // its own.
    auto store = [&] { return backend::Storage::Open((folder / "accounts.db").string()); };
    using Connections = backend::BackendServer::Connections;
    EXPECT_THROW(backend::BackendServer(config, store(), 0, Connections::KeepAlive), std::invalid_argument);

    backend::BackendServer server(config, store(), 0, Connections::OnePerCall);
    // Port 0 leaves the choice of port to the system, so the clients have to ask baseUrl() for it.
    server.Start("127.0.0.1", 0);
    // Declared after the server so that it is destroyed first: a future from std::async waits for
    // its task, and the tasks use the server by reference.
    std::vector<std::future<int>> statuses;
    for (int client = 0; client < 8; ++client)
        statuses.push_back(std::async(std::launch::async, [&server] {
            // launch::async gives each client its own thread, so requests can overlap; deferred
            // tasks would run one by one inside get(). A call without an answer counts as 0, which
            // fails the check and doesn't dereference an empty result.
            auto reply = httplib::Client(server.baseUrl()).Get("/status");
            return reply ? reply->status : 0;
        }));
    for (auto& status : statuses) EXPECT_EQ(status.get(), 200);
}

// A Unix socket address has a small fixed array for its path, 108 bytes on Linux. The first path
// has 121 characters and can't fit; the second is short enough but isn't absolute. Both must
// throw, not listen somewhere else.
TEST(ServerOnAUnixSocket, RefusesAPathItsAddressCannotHold) {
    testing_support::TempFolder folder;
    backend::BackendConfig config;
    config.titleId = ServerHarness::titleId;
    backend::BackendServer server(config, backend::Storage::Open((folder / "accounts.db").string()), 0,
                                  backend::BackendServer::Connections::OnePerCall);
    EXPECT_THROW(server.StartLocal("/" + std::string(120, 'x')), std::runtime_error);
    EXPECT_THROW(server.StartLocal("relative.sock"), std::runtime_error);
}

}  // namespace
}  // namespace server_tests
