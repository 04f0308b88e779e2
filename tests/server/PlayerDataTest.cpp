/*
 * Checks what a player's stored data, items and currency look like after each kind of request, and
 * that refused requests leave them unchanged. Most tests change something through one call and
 * read it back through the combined player info, so that the reply and the stored state are both
 * checked. The item tests share a small test catalog and helpers that run a cloud script and count
 * items. The last suite moves the server's clock to test the rate limit.
 */
#include <gtest/gtest.h>

#include "tests/server/ServerHarness.h"

namespace server_tests {
namespace {

using nlohmann::json;

class PlayerDataTest : public StoreTest {};

// Reduces each stored record to its value, so that a test can compare a player's whole data with a
// plain object. A player without data gives an empty object.
json UserData(ServerHarness& server, const std::string& ticket) {
    json values = json::object();
    // The payload needs a name of its own: the loop's items() only refers to it, and a temporary
    // could be gone before the first pass.
    json payload = server.Everything(ticket);
    for (const auto& [key, record] : payload["UserData"].items()) values[key] = record["Value"];
    return values;
}

TEST_P(PlayerDataTest, UpdatesMergeAndCountVersions) {
    auto& server = Start();
    std::string ticket = server.Login("merge");
    // The expected data is the whole state after the request, so a key that wrongly survives or
    // vanishes fails the step too.
    struct Step {
        json request;
        json after;
    };
    // The steps build on each other, so their order matters. They show that unnamed keys stay,
    // that removing an absent key ("Never") is no error, that a null value deletes its key, and
    // that " Progress " is stored under "Progress". The last request is empty and leaves the data
    // as it was.
    const std::vector<Step> steps = {
        {{{"Data", {{"Progress", "1"}, {"Items", "a"}}}}, {{"Progress", "1"}, {"Items", "a"}}},
        {{{"Data", {{"Progress", "2"}, {"Slots", "s"}}}}, {{"Progress", "2"}, {"Items", "a"}, {"Slots", "s"}}},
        {{{"Data", {{"Info", "i"}}}, {"KeysToRemove", {"Items", "Never"}}}, {{"Progress", "2"}, {"Slots", "s"}, {"Info", "i"}}},
        {{{"Data", {{"Slots", nullptr}}}}, {{"Progress", "2"}, {"Info", "i"}}},
        {{{"Data", {{" Progress ", "3"}}}}, {{"Progress", "3"}, {"Info", "i"}}},
        {json::object(), {{"Progress", "3"}, {"Info", "i"}}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        Reply reply = server.Call("UpdateUserData", steps[i].request, ticket);
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        // Every accepted request raises the version by one, even the empty one, so step 6 answers
        // 6.
        EXPECT_EQ(reply.data()["DataVersion"], i + 1);
        EXPECT_EQ(UserData(server, ticket), steps[i].after);
    }
    EXPECT_EQ(server.Everything(ticket)["UserDataVersion"], steps.size());
    EXPECT_EQ(server.Everything(ticket)["UserData"]["Progress"]["LastUpdated"], "2026-01-01T00:00:00.000Z");
}

TEST_P(PlayerDataTest, AFailedUpdateChangesNothing) {
    auto& server = Start();
    std::string ticket = server.Login("atomic");
    server.Call("UpdateUserData", {{"Data", {{"Progress", "1"}}}}, ticket);
    // A valid key travels with a refused one. If the server stored keys as it went, "Progress"
    // would read "2" or the version would be 2.
    Reply refused = server.Call("UpdateUserData", {{"Data", {{"Progress", "2"}, {"!bad", "x"}}}}, ticket);
    EXPECT_EQ(refused.errorCode(), 1000);
    EXPECT_EQ(UserData(server, ticket), (json{{"Progress", "1"}}));
    EXPECT_EQ(server.Everything(ticket)["UserDataVersion"], 1);
}

class GrantTest : public StoreTest {
protected:
    static backend::BackendConfig WithShop() {
        backend::BackendConfig config;
        // The two items differ in what counts here: "review" may be granted and has no price,
        // "hints" has a price and is not grantable. The 50 GO a player starts with pay for one
        // "hints" at 30, but not for two.
        config.catalog = backend::Catalog::FromJson(json::parse(R"({
            "currencies": {"GO": 50},
            "catalogs": {"1": [
                {"ItemId": "review", "grantable": true},
                {"ItemId": "hints", "DisplayName": "Five tips", "VirtualCurrencyPrices": {"GO": 30}, "Consumable": {"UsageCount": 5}}
            ]}})"),
                                                    "the test's catalog");
        return config;
    }

    // Runs a cloud script and returns the reply's data. A script that fails still answers with
    // status 200 and carries its fault in "Error", so callers have to look there.
    static json Script(ServerHarness& server, const std::string& ticket, const std::string& function,
                       const json& parameter) {
        Reply reply = server.Call("ExecuteCloudScript",
                                  {{"FunctionName", function}, {"FunctionParameter", parameter}, {"GeneratePlayStreamEvent", true}},
                                  ticket);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        // After a failed call the caller gets an empty object and can go on; the expectation above
        // has already recorded the failure.
        return reply.status == 200 ? reply.data() : json::object();
    }

    // Counts item instances, not the uses left on them: a "hints" with five uses counts as 1.
    static int Count(ServerHarness& server, const std::string& ticket, const std::string& itemId) {
        int count = 0;
        json payload = server.Everything(ticket);
        for (const auto& item : payload["UserInventory"]) count += item["ItemId"] == itemId;
        return count;
    }
};

TEST_P(GrantTest, GrantScriptsGiveOnlyGrantableItemsOncePerAccount) {
    auto& server = Start(WithShop());
    std::string ticket = server.Login("granted");
    json first = Script(server, ticket, "getHACKItem", {{"packId", "review"}, {"catalogVersion", "1"}});
    EXPECT_FALSE(first.contains("Error")) << first.dump();
    EXPECT_EQ(first["FunctionResult"], true);
    // The second request goes through the other script name, so the once-per-account rule must
    // hold across both. It answers false without an error, and the count stays at 1.
    json again = Script(server, ticket, "getHACKPack", {{"packId", "review"}, {"catalogVersion", "1"}});
    EXPECT_FALSE(again.contains("Error")) << "asking again is no failure";
    EXPECT_EQ(again["FunctionResult"], false);
    EXPECT_EQ(Count(server, ticket, "review"), 1);

    struct Refused {
        const char* name;
        json parameter;
    };
    // Each row breaks one condition of a grant: the item is not grantable, is unknown, belongs to
    // another version, or the parameter is absent or has the wrong type. All must end in the same
    // script error.
    const std::vector<Refused> refused = {
        {"an item that is for sale", {{"packId", "hints"}, {"catalogVersion", "1"}}},
        {"an item of no catalog", {{"packId", "diamonds"}, {"catalogVersion", "1"}}},
        {"another catalog version", {{"packId", "review"}, {"catalogVersion", "2"}}},
        {"no parameters", nullptr},
        {"an id that is not a text", {{"packId", 5}, {"catalogVersion", "1"}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        json result = Script(server, ticket, "getHACKItem", c.parameter);
        EXPECT_EQ(result["Error"]["Error"], "JavascriptException") << result.dump();
    }
    // An error alone would not show that nothing was given, so the inventory is checked as well.
    EXPECT_EQ(Count(server, ticket, "hints"), 0);
    EXPECT_EQ(Count(server, server.Login("someone else"), "review"), 0) << "a grant belongs to one account";
}

TEST_P(GrantTest, ScriptsAnswerInTheShapesTheirCallersRead) {
    auto& server = Start();
    std::string ticket = server.Login("scripts");
    std::string other = server.PlayFabIdOf(server.Login("online"));
    struct Expected {
        const char* function;
        json parameter;
        json result;  // null: no FunctionResult
    };
    // The types matter as much as the values: levelUpReward returns the text "{}", not an empty
    // object, and some scripts answer 0 where others answer false. The account that has just
    // logged in counts as online, the unknown id does not.
    const std::vector<Expected> scripts = {
        {"levelUpReward", json::object(), "{}"},
        {"matchEnded", {{"score", 1}, {"kills", 0}, {"deaths", 0}, {"victory", true}, {"rating", 5}}, nullptr},
        {"buyConsumablesPack", {{"type", "tips"}, {"slot", false}}, 0},
        {"unlockAwardBoxes", json::object(), 0},
        {"accelerateItemNow", {{"itemId", "x"}, {"catalogVersion", "1"}}, false},
        {"upgradeItem", {{"itemId", "x"}, {"catalogVersion", "1"}}, false},
        {"userOnlineStatus", {{"playFabId", other}}, true},
        {"userOnlineStatus", {{"playFabId", "0000000000000000"}}, false},
        {"canChangeNickname", json::object(), 1},
    };
    for (const auto& s : scripts) {
        SCOPED_TRACE(s.function);
        json data = Script(server, ticket, s.function, s.parameter);
        EXPECT_FALSE(data.contains("Error")) << data.dump();
        // A missing FunctionResult is read as null here, which lets the table's null stand for "no
        // result".
        EXPECT_EQ(data.value("FunctionResult", json(nullptr)), s.result);
        EXPECT_EQ(data["FunctionName"], s.function);
    }
    // An unknown script and a script that rejects its parameter are reported under different error
    // names.
    EXPECT_EQ(Script(server, ticket, "grantEverything", json::object())["Error"]["Error"], "CloudScriptNotFound");
    EXPECT_EQ(Script(server, ticket, "matchEnded", {{"score", "high"}})["Error"]["Error"], "JavascriptException");
}

TEST_P(GrantTest, PurchasesAndUses) {
    backend::BackendConfig config = WithShop();
    config.allowClientCurrency = true;
    auto& server = Start(config);
    std::string ticket = server.Login("shopper");
    auto buy = [&](int price) {
        return server.Call("PurchaseItem", {{"ItemId", "hints"}, {"VirtualCurrency", "GO"}, {"Price", price}}, ticket);
    };
    // The price sent must match the catalog's 30. This refusal costs nothing: the balance further
    // down is 50 - 30 = 20.
    EXPECT_EQ(buy(25).errorCode(), 1053) << "a stale price";
    Reply bought = buy(30);
    ASSERT_EQ(bought.status, 200) << bought.body.dump();
    json item = bought.data()["Items"][0];
    EXPECT_EQ(item["RemainingUses"], 5);
    EXPECT_EQ(item["UnitPrice"], 30);
    EXPECT_EQ(buy(30).errorCode(), 1059) << "20 left of 50";
    EXPECT_EQ(server.Everything(ticket)["UserVirtualCurrency"]["GO"], 20);

    auto consume = [&](int count) {
        return server.Call("ConsumeItem", {{"ItemInstanceId", item["ItemInstanceId"]}, {"ConsumeCount", count}}, ticket);
    };
    EXPECT_EQ(consume(3).data()["RemainingUses"], 2);
    // Using 3 when 2 are left is refused as a whole, which the next call proves by still finding 2
    // to use.
    EXPECT_EQ(consume(3).errorCode(), 1062);
    EXPECT_EQ(consume(2).data()["RemainingUses"], 0);
    EXPECT_EQ(Count(server, ticket, "hints"), 0) << "used up, the item is gone";

    // The amount is the largest signed 32-bit number, so adding it to the 20 already there would
    // overflow one.
    Reply added = server.Call("AddUserVirtualCurrency", {{"VirtualCurrency", "GO"}, {"Amount", 2147483647}}, ticket);
    EXPECT_EQ(added.data()["Balance"], 2147483647) << "the balance caps";
    // The change reported is what was really added, 2147483627, not the amount requested.
    EXPECT_EQ(added.data()["BalanceChange"], 2147483647 - 20);
    Reply subtracted = server.Call("SubtractUserVirtualCurrency", {{"VirtualCurrency", "GO"}, {"Amount", 5}}, ticket);
    EXPECT_EQ(subtracted.data()["Balance"], 2147483642);
}

SERVER_TESTS_OVER_BOTH_STORES(PlayerDataTest);
SERVER_TESTS_OVER_BOTH_STORES(GrantTest);

class RateLimitTest : public StoreTest {};

TEST_P(RateLimitTest, BurstsAreAnswered429WithRetryAfter) {
    backend::BackendConfig config;
    config.rateLimit = 2;
    auto& server = Start(config);
    std::string ticket = server.Login("busy");
    // Ten idle seconds separate the login from the calls that are counted. They also show that
    // unused calls do not pile up: at 2 per second there would be 20, yet the third call is
    // refused.
    server.clock() += 10'000;
    EXPECT_EQ(server.Call("GetTime", json::object(), ticket).status, 200);
    EXPECT_EQ(server.Call("GetTime", json::object(), ticket).status, 200);
    Reply limited = server.Call("GetTime", json::object(), ticket);
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.errorCode(), 1199);
    // Half a second would be enough, as the end of this test shows, but the header and the body
    // give whole seconds, rounded up to 1.
    EXPECT_EQ(limited.retryAfter, "1");
    EXPECT_EQ(limited.body["retryAfterSeconds"], 1);
    EXPECT_EQ(server.Call("GetTime", json::object(), server.Login("calm")).status, 200) << "limits are per account";
    // At 2 calls per second, 500 ms earn exactly one new call.
    server.clock() += 500;
    EXPECT_EQ(server.Call("GetTime", json::object(), ticket).status, 200);
}

// Unlike the suites above, this one is run for the SQLite store only.
INSTANTIATE_TEST_SUITE_P(Stores, RateLimitTest, testing::Values(StoreKind::Sqlite), StoreName);

}  // namespace
}  // namespace server_tests
