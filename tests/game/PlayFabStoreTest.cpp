/*
 * Calls PlayFabStore directly and through PlayFabManager, then compares the requests recorded by
 * the front, the callbacks that ran and the state left in the store. A test starts a call, runs
 * frames until its effect shows, and then checks. Where silence is expected there is no event to
 * wait for, so Settle() gives a stray answer time to turn up. Canned answers and faults must be
 * armed before the call they are meant for, and most operations need LogIn() first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/backend/PlayFabManager.h"
#include "sdk/backend/BackendClient.h"
#include "tests/game/BackendSceneFixture.h"

using namespace engine;
using Project::Common::Utils::PlayFab::PlayFabManager;
using Project::Common::Utils::PlayFab::PlayFabStore;
using testing_support::Fault;
using Json = nlohmann::json;

namespace {

// The data is pasted in as raw JSON text, so a caller supplies any quotes a string value needs.
std::string Success(const std::string& data) { return R"({"code":200,"status":"OK","data":)" + data + "}"; }

// The result keeps its JSON type: Script("true") gives a boolean, Script(R"("true")") a string,
// and the accelerate cases rest on that difference.
std::string Script(const std::string& result) {
    return Success(R"({"FunctionName":"f","Revision":1,"FunctionResult":)" + result + "}");
}

// The manager and its store, logged in to our own backend server on 127.0.0.1
// through the front; canned answers only for results the server's scripts never give.
class PlayFabStoreTest : public testing_support::BackendSceneFixture {
protected:
    PlayFabStoreTest() {
        StartServer();
        sdk::BackendClient::settings().titleId = titleId;
        manager = PlayFabManager::Instance();
        RunFrames(1);  // the manager starts: both components exist
        store = manager->PlayFabStore();
    }

    void LogIn() {
        sdk::BackendClient::LoginWithCustomID({{true, {}}, "c"}, {}, {});
        RunUntil([] { return sdk::BackendClient::IsClientLoggedIn(); });
    }
    // Lets any answer still on its way arrive.
    void Settle() {
        // Twenty sleeps of 2 ms take at least 40 ms of real time; frames alone could be over
        // before a local answer crossed the socket.
        for (int i = 0; i < 20; ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Searches from the newest call back, popping from a copy, so the front's record stays whole.
    // With no match the test is marked failed but runs on with a null value.
    Json LastBody(const std::string& method) {
        for (auto calls = front->Calls(); !calls.empty(); calls.pop_back())
            if (calls.back().method == method) return Json::parse(calls.back().body);
        ADD_FAILURE() << "no " << method;
        return {};
    }

    PlayFabManager* manager = nullptr;
    PlayFabStore* store = nullptr;
};

// Progress and Info are kept, matched by case: Other is named in KeysToRemove, and so is
// lower-case progress, whose push still sends Data, as an empty object.
TEST_F(PlayFabStoreTest, APushSendsKeptKeysAndNamesTheRestForRemoval) {
    struct Case {
        std::vector<std::string> keys;
        Json data;
        Json removed;  // null: no KeysToRemove at all
    };
    const Case cases[] = {
        {{"Progress", "Other"}, {{"Progress", "v"}}, {"Other"}},
        {{"Progress", "Info"}, {{"Info", "v"}, {"Progress", "v"}}, nullptr},
        {{"progress"}, Json::object(), {"progress"}},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front());
        // The store outlives a case: Progress kept by the second would otherwise show up in the
        // third, which expects empty Data.
        store->userData->clear();
        for (const auto& key : c.keys) store->CommitUserData(key, "v");
        bool updated = false;
        store->PushUserData({}, {}, [&] { updated = true; });
        EXPECT_EQ(store->userData->size(), c.data.size());  // gone locally before the answer
        RunUntil([&] { return updated; });
        Json sent = LastBody("UpdateUserData");
        EXPECT_EQ(sent["Data"], c.data);
        EXPECT_EQ(sent["Permission"], "Public");
        EXPECT_EQ(sent.contains("KeysToRemove") ? sent["KeysToRemove"] : Json(), c.removed);
    }
}

TEST_F(PlayFabStoreTest, ScriptOperationsReadTheirResults) {
    struct Case {
        const char* name;
        int status;
        std::string answer;
        std::function<void(PlayFabStore&, std::string&)> run;  // appends what the callbacks saw
        std::string seen;
        const char* warning = nullptr;
    };
    // Here the request itself is refused; in scriptError it succeeds and the error sits inside
    // data, without a FunctionResult. Buying reports -1 for both.
    const std::string failure =
        R"({"code":400,"status":"BadRequest","error":"JavascriptException","errorCode":1099,"errorMessage":"script broke"})";
    const std::string scriptError =
        Success(R"({"FunctionName":"f","Revision":1,"Error":{"Error":"JavascriptException","Message":"inside"}})");
    auto buy = [](bool updateData) {
        return [updateData](PlayFabStore& s, std::string& seen) {
            s.BuyConsumablesPack("t", true, [&seen](int n) { seen += std::to_string(n); }, updateData);
        };
    };
    // The braces are written even for an empty map, so "{}" means called without rewards and ""
    // means not called.
    auto levelUp = [](PlayFabStore& s, std::string& seen) {
        s.LevelUpReward([&seen](const std::map<std::string, int>& rewards) {
            seen += "{";
            for (const auto& [name, value] : rewards) seen += name + "=" + std::to_string(value);
            seen += "}";
        });
    };
    auto accelerate = [](PlayFabStore& s, std::string& seen) { s.AccelerateItemNow("i", [&seen] { seen += "done"; }); };
    auto upgrade = [](PlayFabStore& s, std::string& seen) { s.UpgradeItem("i", [&seen] { seen += "done"; }); };
    auto hackItem = [](PlayFabStore& s, std::string& seen) {
        s.GetHackItem("review", [&seen](const std::string& id) { seen += "ok " + id; },
                      [&seen](const std::string& id) { seen += "fail " + id; });
    };
    // Of the successful buys only the 3 without updateData reaches the callback; 0, null and the
    // updating buy stay silent. Rewards are read from a string holding JSON, so the same object
    // sent as a structure yields an empty map.
    const std::vector<Case> cases = {
        {"buy 3", 200, Script("3"), buy(false), "3"},
        {"buy 3 updating", 200, Script("3"), buy(true), ""},
        {"buy 0", 200, Script("0"), buy(false), ""},
        {"buy nothing", 200, Script("null"), buy(false), ""},
        {"buy fails", 400, failure, buy(false), "-1", "BuyConsumablesPack() script broke"},
        {"buy script error", 200, scriptError, buy(false), "-1", "BuyConsumablesPack() "},
        {"level up text", 200, Script(R"("{\"gold\":2}")"), levelUp, "{gold=2}"},
        {"level up structured", 200, Script(R"({"gold":2})"), levelUp, "{}"},
        {"level up fails", 400, failure, levelUp, "{}", "LevelUpReward() script broke"},
        {"accelerate true", 200, Script("true"), accelerate, "done"},
        {"accelerate text", 200, Script(R"("true")"), accelerate, ""},
        {"upgrade false", 200, Script("false"), upgrade, ""},
        {"hack item", 200, Script("null"), hackItem, "ok review"},
        {"hack item fails", 400, failure, hackItem, "fail review"},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.warning) log.Expect(LogLevel::Warning, c.warning);
        // Taken before the call, so the wait below can look for a rise: silent cases have no
        // callback to wait on.
        int scripts = front->CallCount("ExecuteCloudScript");
        front->ArmAnswer(c.status, c.answer);
        std::string seen;
        c.run(*store, seen);
        RunUntil([&] { return front->CallCount("ExecuteCloudScript") > scripts; });
        Settle();
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(front->CallCount("GetPlayerCombinedInfo"), 0);  // no currency read for any of these
    }
    EXPECT_EQ(LastBody("ExecuteCloudScript")["GeneratePlayStreamEvent"], true);
}

// Neither callback runs, not even the failure one, so a caller without a session hears nothing
// back.
TEST_F(PlayFabStoreTest, WithoutASessionScriptsSendNothingAndCallNothing) {
    bool called = false;
    store->GetHackItem("review", [&](const std::string&) { called = true; }, [&](const std::string&) { called = true; });
    Settle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(front->Calls().empty());
}

// The books follow the answers, whatever the server's catalog and settings: canned ones.
TEST_F(PlayFabStoreTest, CurrencyChangesAndPurchasesKeepTheLocalBooks) {
    LogIn();
    store->CommitAndPushCurrency("GO", 0, {});
    front->ArmAnswer(200, Success(R"({"VirtualCurrency":"GO","BalanceChange":-5,"Balance":20})"));
    bool changed = false;
    // The sign picks the request: -5 goes out as a subtraction with Amount 5, and the local
    // balance then equals the answer's 20.
    store->CommitAndPushCurrency("GO", -5, [&] { changed = true; });
    RunUntil([&] { return changed; });
    EXPECT_EQ(front->Calls().size(), 2u);  // the login and one subtract: 0 sends nothing
    EXPECT_EQ(LastBody("SubtractUserVirtualCurrency")["Amount"], 5);
    EXPECT_EQ(store->userVirtualCurrency["GO"], 20);

    store->PurchasePlayFabItem("sword", "GO", 10, {}, {});  // no catalog read yet: nothing
    Settle();
    EXPECT_EQ(front->CallCount("PurchaseItem"), 0);
    sdk::CatalogItem sword;
    sword.ItemId = "sword";
    store->catalogItems = std::vector<sdk::CatalogItem>{sword};
    store->userVirtualCurrency["GO"] = 25;
    // The answer carries no balance, so the 15 checked below is worked out locally as 25 - 10.
    front->ArmAnswer(200, Success(R"({"Items":[{"ItemId":"sword","ItemInstanceId":"S1"}]})"));
    bool bought = false;
    store->PurchasePlayFabItem("sword", "GO", 10, [&] { bought = true; }, {});
    RunUntil([&] { return bought; });
    EXPECT_EQ(store->userVirtualCurrency["GO"], 15);
    EXPECT_TRUE(store->HasItemInInventoty("sword"));
}

TEST_F(PlayFabStoreTest, ServerTimeRequestsDoNotOverlapAndAFailureReopens) {
    EXPECT_FALSE(store->GetPlayFabTime());  // not logged in
    serverClock = 1'893'456'000'000;  // 2030-01-01T00:00:00Z
    LogIn();
    front->SlowBy(50);
    front->Arm(Fault::Slow);
    int firsts = 0, seconds = 0;
    EXPECT_TRUE(store->GetPlayFabTime([&] { ++firsts; }));
    // Turned away while the first request is open, and its callback is dropped, unlike with the
    // manager's GetTime() further down.
    EXPECT_FALSE(store->GetPlayFabTime([&] { ++seconds; }));
    RunUntil([&] { return !store->TimeIsUpdating(); });
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(store->ServerDateTime().ToString(), "2030-01-01T00:00:00.0000000Z");
    // UtcNow() follows the server's time. The check needs the machine's own clock to be over a day
    // behind serverClock.
    EXPECT_GT(store->UtcNow(), sdk::DateTime::UtcNow() + std::chrono::hours(24));

    log.Expect(LogLevel::Warning, "PlayFabStore::OnGetTimeChangingCallbackFailed The service is busy");
    front->Arm(Fault::Busy);
    // Static because the handler becomes a plain function pointer through +, and such a lambda
    // cannot capture a local variable.
    static std::string failed;
    store->OnGetTimeChangingFailed.Add(+[](std::string message) { failed = message; });
    EXPECT_TRUE(store->GetPlayFabTime());
    RunUntil([&] { return !store->TimeIsUpdating(); });
    EXPECT_EQ(failed, "The service is busy");
    // True shows that the failure ended the updating state; otherwise this call would be turned
    // away too.
    EXPECT_TRUE(store->GetPlayFabTime());
    RunUntil([&] { return !store->TimeIsUpdating(); });
}

// The first call fixes the window at 2 s; later calls add their keys, but their 5 s neither extend
// it nor open another.
TEST_F(PlayFabStoreTest, DelayedUserDataIsOnePushPerWindow) {
    LogIn();
    manager->SetUserDataWDelay("Progress", "1", 2);
    RunFrames(30);  // half a second
    manager->SetUserDataWDelay("Info", "2", 5);
    manager->SetUserDataWDelay("Items", "3", 5);
    RunFrames(80);  // 1.83 s after the first call
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a push sent by now would have arrived
    EXPECT_EQ(front->CallCount("UpdateUserData"), 0);
    // 30 + 80 + 20 frames at 60 a second make 2.17 s, just past the first call's delay.
    RunFrames(20);
    RunUntil([&] { return front->CallCount("UpdateUserData") == 1; });
    Settle();
    EXPECT_EQ(front->CallCount("UpdateUserData"), 1);
    EXPECT_EQ(LastBody("UpdateUserData")["Data"], (Json{{"Info", "2"}, {"Items", "3"}, {"Progress", "1"}}));
}

// True marks the call that starts a request. After false the callback is still kept: second runs
// with the first answer, while third, coming after it, waits for the next request.
TEST_F(PlayFabStoreTest, ServerTimeThroughTheManagerIsSharedWithinSevenSeconds) {
    LogIn();
    front->SlowBy(50);
    front->Arm(Fault::Slow);
    int first = 0, second = 0, third = 0;
    EXPECT_TRUE(manager->GetTime([&] { ++first; }));
    EXPECT_FALSE(manager->GetTime([&] { ++second; }));
    RunUntil([&] { return first == 1; });
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(manager->GetTime([&] { ++third; }));  // inside the window, after the answer: waits
    // Eight seconds of frames pass the seven-second window, so the next call asks the server again
    // and its answer also runs third.
    RunFrames(60 * 8);
    EXPECT_TRUE(manager->GetTime({}));
    RunUntil([&] { return third == 1; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
