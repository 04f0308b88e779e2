/*
 * Runs BackendClient against a local server that hands out queued answers, then checks what was
 * sent and which callback came. Calls finish asynchronously: a test starts one and steps the
 * world's frames until a callback has changed a flag or a count. The answer has to be queued
 * before the call meant to receive it, and GetTime is refused without a session, so tests that
 * need the server to answer it log in first. Settings and session are static and are therefore
 * reset around each test. The last test parses dates and needs no server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "sdk/backend/BackendClient.h"
#include "tests/support/CannedBackend.h"
#include "tests/support/LocalHttpServer.h"

using namespace sdk;

namespace {

using testing_support::CannedBackend;
// Declared ahead of kLogin, which calls Success during its own initialisation; objects in one file
// are initialised from top to bottom.
const auto Success = &CannedBackend::Success;
const auto Failure = &CannedBackend::Failure;
const std::string kLogin = Success(R"({"SessionTicket":"T-secret","PlayFabId":"P1","NewlyCreated":true})");

class BackendClientTest : public ::testing::Test {
protected:
    // The members are complete when this body runs, so the server's address is known. The reset
    // comes before the settings, so that the values written here are the ones the test uses.
    BackendClientTest() {
        engine::StaticState::ResetAll();
        BackendClient::settings() = {"7D3A", backend.url(), 1};
    }
    // A destructor's body runs before the members are destroyed, so the client is reset while the
    // world and the server still exist.
    ~BackendClientTest() override { engine::StaticState::ResetAll(); }

    // Runs frames until `done` holds, at most 10 s.
    void RunUntil(const std::function<bool()>& done) {
        // When the time is up this returns without a failure, so callers must check their result
        // afterwards. The steady clock keeps the limit independent of changes to the system time.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Counts rather than flags, so that a callback delivered twice shows as 2.
    struct Outcome {
        int successes = 0, failures = 0;
        BackendError error;
    };

    // Makes one GetTime call and waits for either callback. If neither comes within RunUntil's
    // limit, both counts are still 0, and a test expecting 1 fails.
    Outcome Time() {
        Outcome outcome;
        BackendClient::GetTime([&](const GetTimeResult&) { ++outcome.successes; },
                               [&](const BackendError& e) {
                                   ++outcome.failures;
                                   outcome.error = e;
                               });
        RunUntil([&] { return outcome.successes + outcome.failures > 0; });
        // Give a second, wrong delivery the chance to show.
        for (int i = 0; i < 5; ++i) world.Step();
        return outcome;
    }

    void LogIn() {
        backend.Queue({200, kLogin});
        bool done = false;
        // Both callbacks end the wait, so a refused login is reported at once by the check below
        // instead of after ten seconds.
        BackendClient::LoginWithCustomID({{true, {}}, "custom"}, [&](const LoginResult&) { done = true; },
                                         [&](const BackendError&) { done = true; });
        RunUntil([&] { return done; });
        ASSERT_TRUE(BackendClient::IsClientLoggedIn());
    }

    engine::World world;
    CannedBackend backend;
};

TEST_F(BackendClientTest, ALoginCarriesTheTitleIdAndLaterCallsTheTicket) {
    LogIn();
    backend.Queue({200, Success(R"({"Time":"2024-05-06T07:08:09.123Z"})")});
    EXPECT_EQ(Time().successes, 1);
    auto seen = backend.Calls();
    ASSERT_EQ(seen.size(), 2u);
    auto login = nlohmann::json::parse(seen[0].body);
    EXPECT_EQ(seen[0].method, "LoginWithCustomID");
    EXPECT_EQ(login["TitleId"], "7D3A");
    EXPECT_EQ(login["CustomId"], "custom");
    EXPECT_EQ(login["CreateAccount"], true);
    // No ticket exists yet when the login is sent; the reply brings the one that the second call
    // must carry.
    EXPECT_EQ(seen[0].authorization, "");
    EXPECT_EQ(seen[1].authorization, "T-secret");
    EXPECT_EQ(seen[1].contentType, "application/json");
    EXPECT_FALSE(nlohmann::json::parse(seen[1].body).contains("TitleId"));
}

TEST_F(BackendClientTest, WithoutASessionNothingIsSent) {
    Outcome outcome = Time();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error.errorCode, BackendError::NotAuthenticated);
    // The failure is produced by the client itself, without a request reaching the server.
    EXPECT_EQ(backend.CallCount(), 0u);
}

// Every fault reaches the caller once as a failure, and nothing is retried.
TEST_F(BackendClientTest, FaultsFailOnceWithoutRetry) {
    struct Case {
        const char* name;
        CannedBackend::Answer answer;
        int errorCode;
        int httpCode;
        bool staysLoggedIn;
    };
    // An answer that arrives but can't be used keeps its HTTP status: garbage sent with 200 gives
    // UnknownError and 200. A readable error passes on its own code, such as 1123, and a timeout
    // has no status, hence 0. Of these cases only the three about the ticket or authentication,
    // 1100, 1153 and 1074, end the session.
    const Case cases[] = {
        {"garbage", {200, "%%% not json"}, BackendError::UnknownError, 200, true},
        {"HTML error page", {502, "<html><body>Bad gateway</body></html>", "text/html"}, BackendError::UnknownError,
         502, true},
        {"cut body", {200, R"({"code":200,"status":"OK","data":{"Ti)"}, BackendError::UnknownError, 200, true},
        {"data of the wrong kind", {200, Success(R"({"Time":"yesterday"})")}, BackendError::UnknownError, 200, true},
        {"success without data", {200, R"({"code":200,"status":"OK"})"}, BackendError::UnknownError, 200, true},
        {"error without a code", {400, R"({"code":400,"status":"BadRequest"})"}, BackendError::UnknownError, 400,
         true},
        {"503", {503, Failure(503, "ServiceUnavailable", 1123, "ServiceUnavailable", "busy")}, 1123, 503, true},
        {"timeout", {200, Success(R"({"Time":"2024-05-06T07:08:09Z"})"), "application/json", "", 1300},
         BackendError::ServiceUnavailable, 0, true},
        {"invalid ticket", {401, Failure(401, "Unauthorized", 1100, "InvalidSessionTicket", "bad ticket")}, 1100,
         401, false},
        {"expired ticket", {401, Failure(401, "Unauthorized", 1153, "ExpiredAuthToken", "expired")}, 1153, 401,
         false},
        {"not authenticated", {401, Failure(401, "Unauthorized", 1074, "NotAuthenticated", "who?")}, 1074, 401,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end the session, so each starts with a new login. The login is a request too,
        // which is why the count is taken after it.
        LogIn();
        size_t before = backend.CallCount();
        backend.Queue(c.answer);
        Outcome outcome = Time();
        EXPECT_EQ(outcome.successes, 0);
        EXPECT_EQ(outcome.failures, 1);
        EXPECT_EQ(outcome.error.errorCode, c.errorCode) << outcome.error.errorMessage;
        EXPECT_EQ(outcome.error.httpCode, c.httpCode);
        EXPECT_EQ(outcome.error.apiEndpoint, "/Client/GetTime");
        EXPECT_FALSE(outcome.error.errorMessage.empty());
        EXPECT_EQ(BackendClient::IsClientLoggedIn(), c.staysLoggedIn);
        // Exactly one more request than before shows that the failed call wasn't repeated.
        EXPECT_EQ(backend.CallCount(), before + 1);
    }
}

TEST_F(BackendClientTest, ARefusedConnectionFailsWithoutAnAnswer) {
    LogIn();
    // The address changes only after the login. Without a session the call would fail as
    // NotAuthenticated and never try to connect.
    BackendClient::settings().baseUrl = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort());
    Outcome outcome = Time();
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.error.errorCode, BackendError::ServiceUnavailable);
    EXPECT_EQ(outcome.error.httpCode, 0);
    EXPECT_TRUE(BackendClient::IsClientLoggedIn());
}

TEST_F(BackendClientTest, ErrorEnvelopeIsReadWhole) {
    // A login is used here because it needs no session, so its error can be the very first answer.
    backend.Queue({400, R"({"code":400,"status":"BadRequest","error":"InvalidParams","errorCode":1000,
                       "errorMessage":"Invalid input parameters","errorDetails":{"Password":["too short","weak"]}})"});
    BackendError seen;
    bool done = false;
    BackendClient::LoginWithPlayFab({"name", "pw"}, {}, [&](const BackendError& e) {
        seen = e;
        done = true;
    });
    RunUntil([&] { return done; });
    EXPECT_EQ(seen.httpCode, 400);
    EXPECT_EQ(seen.httpStatus, "BadRequest");
    EXPECT_EQ(seen.error, "InvalidParams");
    EXPECT_EQ(seen.errorCode, 1000);
    ASSERT_TRUE(seen.errorDetails);
    EXPECT_EQ(seen.errorDetails->at("Password"), (std::vector<std::string>{"too short", "weak"}));
    // Looks for the second of the two messages, so a report that gave only the first for a field
    // would fail.
    EXPECT_NE(seen.GenerateErrorReport().find("Password: weak"), std::string::npos);
}

// After a 429 the same call waits out Retry-After: a call sooner fails at once
// and is not sent; other calls are not held back.
TEST_F(BackendClientTest, ABurstWaitsOutRetryAfter) {
    LogIn();
    backend.Queue({429, Failure(429, "TooManyRequests", 1199, "APIClientRequestRateLimitExceeded", "slow down"),
                   "application/json", "1"});
    EXPECT_EQ(Time().error.errorCode, 1199);
    size_t sent = backend.CallCount();
    // No answer is queued for this call. It must get the earlier error again while the server's
    // count stays the same.
    Outcome held = Time();
    EXPECT_EQ(held.failures, 1);
    EXPECT_EQ(held.error.errorCode, 1199);
    EXPECT_EQ(backend.CallCount(), sent);

    backend.Queue({200, Success(R"({"Catalog":[]})")});
    bool otherCall = false;
    // A different call during the wait, to show that the delay belongs to GetTime and not to the
    // whole client.
    BackendClient::GetCatalogItems({"1"}, [&](const GetCatalogItemsResult&) { otherCall = true; }, {});
    RunUntil([&] { return otherCall; });
    EXPECT_TRUE(otherCall);

    // A little more than the one second the server asked for, after which the same call must be
    // sent again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    backend.Queue({200, Success(R"({"Time":"2024-05-06T07:08:09Z"})")});
    EXPECT_EQ(Time().successes, 1);
}

TEST_F(BackendClientTest, EachOf503sIsReportedThenALaterCallSucceeds) {
    LogIn();
    size_t before = backend.CallCount();
    for (int i = 0; i < 2; ++i) {
        // Unlike the 429 above, this error starts no wait: the next call follows at once and is
        // sent, which makes three requests in all.
        backend.Queue({503, Failure(503, "ServiceUnavailable", 1123, "ServiceUnavailable", "busy")});
        EXPECT_EQ(Time().failures, 1);
    }
    backend.Queue({200, Success(R"({"Time":"2024-05-06T07:08:09Z"})")});
    EXPECT_EQ(Time().successes, 1);
    EXPECT_EQ(backend.CallCount(), before + 3);
}

TEST_F(BackendClientTest, AScriptErrorArrivesInsideASuccess) {
    LogIn();
    // The envelope reports success and the script's own error sits inside its data, so the success
    // callback runs and the caller has to look at Error.
    backend.Queue({200, Success(R"({"FunctionName":"getHACKItem","Revision":3,
                                  "Error":{"Error":"JavascriptException","Message":"boom"}})")});
    // Stays empty until the callback comes, so the wait can tell no answer from an answer with
    // empty fields.
    std::optional<ExecuteCloudScriptResult> result;
    BackendClient::ExecuteCloudScript({"getHACKItem", {{"packId", "review"}}, true},
                                      [&](const ExecuteCloudScriptResult& r) { result = r; }, {});
    RunUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result && result->Error);
    EXPECT_EQ(result->Error->Message, "boom");
    EXPECT_FALSE(result->FunctionResult);
    // The login was recorded first, so the script call is the last entry.
    auto sent = nlohmann::json::parse(backend.Calls().back().body);
    EXPECT_EQ(sent["FunctionParameter"]["packId"], "review");
    EXPECT_EQ(sent["GeneratePlayStreamEvent"], true);
}

TEST(BackendDateTest, FractionDigitsAndZoneMarkReadAlike) {
    const auto whole = DateTime::Parse("2023-08-01T17:09:54Z");
    ASSERT_TRUE(whole);
    struct Case {
        const char* text;
        std::int64_t ticksAfterWhole;  // 100 ns each
    };
    // A missing zone mark reads the same as Z. The fraction counts as if filled with zeros to
    // seven digits: .5 is 5'000'000 ticks and .508 is 5'080'000.
    const Case cases[] = {
        {"2023-08-01T17:09:54", 0},          {"2023-08-01T17:09:54.5Z", 5'000'000},
        {"2023-08-01T17:09:54.508Z", 5'080'000}, {"2023-08-01T17:09:54.508", 5'080'000},
        {"2023-08-01T17:09:54.8755292Z", 8'755'292},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto date = DateTime::Parse(c.text);
        ASSERT_TRUE(date);
        EXPECT_EQ((*date - *whole).count(), c.ticksAfterWhole);
    }
    // Refused in turn: eight fraction digits, a point with no digits, a day that February lacks, a
    // space instead of T, an offset instead of Z, an empty text and the year 0.
    for (const char* bad : {"2023-08-01T17:09:54.87552921Z", "2023-08-01T17:09:54.Z", "2023-02-30T00:00:00Z",
                            "2023-08-01 17:09:54Z", "2023-08-01T17:09:54+02:00", "", "0000-01-01T00:00:00Z"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
    // Ticks are counted from the start of year 1, so that date is zero. The line after it checks
    // that seven fraction digits survive being read and printed.
    EXPECT_EQ(DateTime::Parse("0001-01-01T00:00:00Z")->sinceYearOne.count(), 0);
    EXPECT_EQ(DateTime::Parse("2023-08-01T17:09:54.8755292Z")->ToString(), "2023-08-01T17:09:54.8755292Z");
}

}  // namespace
