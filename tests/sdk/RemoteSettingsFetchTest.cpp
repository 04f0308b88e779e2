/*
 * Fetches a remote settings document over real HTTP and checks which values end up in force: the
 * fetched ones, those of a copy saved earlier, or the defaults. The fixture's server has a route
 * for each kind of answer, and "refused" stands for a port where nobody listens. FetchAndWait
 * starts a fetch and steps the world until an update or a log line shows that it was handled.
 * RemoteSettings is static, so it must be reset, and the counter subscribed again, before each
 * simulated run.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "sdk/remote/RemoteSettings.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

using engine::LogLevel;
using sdk::RemoteSettings;

namespace {

struct UpdateCounter {
    int updates = 0;
    void OnUpdated() { ++updates; }
};

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The settings document served by a real server on 127.0.0.1, one route per kind of answer.
class RemoteSettingsFetchTest : public ::testing::Test {
protected:
    RemoteSettingsFetchTest() {
        // Must come before the subscription, since a reset also removes subscribers.
        engine::StaticState::ResetAll();
        RemoteSettings::Updated.Add(&counter, &UpdateCounter::OnUpdated);
        auto serve = [this](const char* path, int status, const char* body, const char* type) {
            // The handler runs after this constructor has returned, so it captures by value. The
            // body and type are copied only as pointers, which works because they point to string
            // literals.
            server.server().Get(path, [=](const httplib::Request&, httplib::Response& response) {
                response.status = status;
                response.set_content(body, type);
            });
        };
        serve("/good", 200, R"({"intervalWatchVideoAd": 30, "ReviewInGame": false})", "application/json");
        serve("/html", 200, "<html><body>Service Unavailable</body></html>", "text/html");
        serve("/truncated", 200, R"({"intervalWatchVideoAd": 3)", "application/json");
        // One value is good and one has the wrong type, to show that the document is refused as a
        // whole.
        serve("/types", 200, R"({"intervalWatchVideoAd": 30, "ReviewInGame": "no"})", "application/json");
        // The body is valid JSON on purpose: if the status were ignored, the interval would read
        // 1.
        serve("/error", 500, R"({"intervalWatchVideoAd": 1})", "application/json");
    }

    std::string Url(const std::string& route) {
        // Needs a port without a listener, so that the connection itself fails instead of getting
        // an error status.
        if (route == "refused")
            return "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + "/remote-settings.json";
        return server.url() + "/" + route;
    }

    // Fetches and steps frames until the answer has been handled (at most 5 s).
    void FetchAndWait(const std::string& route) {
        // The counter must be 0 and the log empty at this point, or handled() is true at once and
        // the wait is skipped.
        RemoteSettings::FetchDocument(Url(route), copy);
        for (int i = 0; i < 5000 && !handled(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step();
        }
        world.Step();  // a delivery applies at the start of a frame
    }
    // A warning alone counts as handled, and it can be logged before the values of the saved copy
    // are applied. The additional step in FetchAndWait covers that gap.
    bool handled() const { return counter.updates > 0 || !log.lines().empty(); }

    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    // Initialized from folder, so it has to stay declared after it.
    std::filesystem::path copy = folder.path() / "remote-settings.json";
    engine::World world;
    UpdateCounter counter;
    testing_support::LocalHttpServer server;
};

TEST_F(RemoteSettingsFetchTest, DocumentOrItsLastGoodCopyArrivesAndAFaultIsNamed) {
    struct Case {
        const char* route;
        bool copyKept;            // a good copy from an earlier run is in the data folder
        int expectedInterval;     // read after the fetch, the default set being 600
        const char* warning;      // the fault reported, if any
    };
    // In the truncated row the body has 26 characters, so the parser meets the end of input at
    // column 27. In the types row the result is 45 from the copy, not the 30 that the refused
    // document also held.
    const std::vector<Case> cases = {
        {"good", false, 30, nullptr},
        {"refused", true, 45, "failed: "},
        {"refused", false, 600, "failed: "},
        {"error", true, 45, "failed: "},
        {"html", true, 45, "is malformed: malformed JSON: parse error at line 1, column 1"},
        {"truncated", false, 600, "is malformed: malformed JSON: parse error at line 1, column 27"},
        {"types", true, 45, R"(is malformed: "ReviewInGame": expected an integer or a boolean, found string)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.route) + (c.copyKept ? " with a copy" : " without a copy"));
        engine::StaticState::ResetAll();
        // The reset above dropped the subscription made by the constructor or by the preceding
        // case.
        RemoteSettings::Updated.Add(&counter, &UpdateCounter::OnUpdated);
        RemoteSettings::SetDefaults({{"intervalWatchVideoAd", 600}});
        counter.updates = 0;
        log.Clear();
        // The "good" case leaves a copy behind, and a later case without a copy would otherwise
        // read 30 from it instead of 600.
        std::filesystem::remove(copy);
        if (c.copyKept) std::ofstream(copy) << R"({"intervalWatchVideoAd": 45})";
        if (c.warning) log.Expect(LogLevel::Warning, c.warning);

        FetchAndWait(c.route);
        // The fallback -1 differs from the default set, so reading 600 proves that SetDefaults
        // supplied the value.
        EXPECT_EQ(RemoteSettings::GetInt("intervalWatchVideoAd", -1), c.expectedInterval);
        // No document or copy in the table carries 600, so any other value must have been
        // delivered.
        bool delivered = c.expectedInterval != 600;
        EXPECT_EQ(counter.updates, delivered ? 1 : 0) << "an update only when values arrived";
        // The right side is made a std::string so that == compares characters, not pointers.
        std::string document = c.route == std::string("refused") ? "/remote-settings.json" : "/" + std::string(c.route);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, document)) << "the warning names the document";
        }
        if (!delivered) {
            EXPECT_FALSE(std::filesystem::exists(copy)) << "nothing written from a failed fetch";
        }
    }
}

TEST_F(RemoteSettingsFetchTest, GoodDocumentReplacesTheCopyForTheNextRun) {
    // An older copy with another value, so the 30 read at the end can only come from the fetched
    // document.
    std::ofstream(copy) << R"({"intervalWatchVideoAd": 45})";
    FetchAndWait("good");
    ASSERT_EQ(counter.updates, 1);
    engine::StaticState::ResetAll();
    // Left at 1, the count would end the second wait before the refused fetch was handled.
    counter.updates = 0;
    RemoteSettings::Updated.Add(&counter, &UpdateCounter::OnUpdated);
    log.Clear();
    log.Expect(LogLevel::Warning, "failed: ");
    FetchAndWait("refused");  // the next run, offline
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(RemoteSettings::GetInt("intervalWatchVideoAd", -1), 30);
    // The fallback is the opposite of the saved value, so false proves that the copy held this key
    // too.
    EXPECT_FALSE(RemoteSettings::GetBool("ReviewInGame", true));
    EXPECT_NE(ReadText(copy).find("\"intervalWatchVideoAd\": 30"), std::string::npos) << ReadText(copy);
}

}  // namespace
