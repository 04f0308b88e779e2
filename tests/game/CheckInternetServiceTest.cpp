#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <thread>

#include "engine/core/ConsoleCommands.h"
#include "game/backend/PlayFabManager.h"
#include "game/services/CheckInternetService.h"
#include "sdk/backend/BackendClient.h"
#include "tests/game/GameFixture.h"
#include "tests/support/CannedBackend.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;
using Project::Common::Utils::PlayFab::PlayFabManager;
using Project::Utils::CheckInternetService;
using testing_support::CannedBackend;

namespace {

constexpr double kFrame = 1.0 / 60;

// Accepts connections on 127.0.0.1 and resets each at once, as a broken peer does.
class ResettingPeer {
public:
    // The zeroed address asks for port 0, so the system picks one and getsockname reads it back.
    // The socket listens before the thread starts, so a connection made at once is queued rather
    // than refused.
    ResettingPeer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 16);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread is joined before the socket closes, since it polls that descriptor until it sees
    // the flag.
    ~ResettingPeer() {
        stop_ = true;
        thread_.join();
        ::close(socket_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{socket_, POLLIN, 0};
            // The 20 ms limit lets the loop notice the stop flag even when nobody connects.
            if (poll(&waiting, 1, 20) <= 0) continue;
            int peer = ::accept(socket_, nullptr, nullptr);
            // Lingering for zero seconds makes close send a reset instead of an orderly end, so
            // the client sees a broken connection and not an empty answer.
            linger reset{1, 0};
            ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(peer);
        }
    }

    int socket_;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A watcher over four sites of a real server on 127.0.0.1, on a manual clock.
// Answers come in real time: while a probe waits for one, frames run without
// moving the clock, so each answer lands at a known clock time.
class CheckInternetServiceTest : public testing_support::GameFixture {
protected:
    CheckInternetServiceTest() {
        for (const char* route : {"/ok", "/fail", "/slow"}) hits[route] = 0;  // no insertion from the server's threads
        server.server().Get("/ok", [this](const httplib::Request&, httplib::Response& response) {
            ++hits["/ok"];
            response.set_content("<html>home</html>", "text/html");
        });
        server.server().Get("/fail", [this](const httplib::Request&, httplib::Response& response) {
            ++hits["/fail"];
            response.status = 500;
        });
        server.server().Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            ++hits["/slow"];
            release.wait_for(std::chrono::seconds(5));  // bounded, so the server always stops
            response.set_content("late", "text/plain");
        });
    }
    ~CheckInternetServiceTest() override {
        // A promise can be set only once, so a test that has released the handlers says so in the
        // flag. Releasing here spares the server's shutdown the rest of a handler's five-second
        // wait.
        if (!released) releaseSignal.set_value();
    }

    // Turns a site kind into a URL. Any word other than the two special ones is a route on the
    // server, and each "refused" asks for an unused port anew.
    std::string Site(const std::string& kind) {
        if (kind == "reset") return resetting.url();
        if (kind == "refused") return "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort()) + "/";
        return server.url() + "/" + kind;
    }

    CheckInternetService& Start(const std::vector<std::string>& kinds) {
        // The sites are in place before Instance() can create the watcher. Once it lives, tests
        // change its own networksUrl instead.
        CheckInternetService::deploymentSites.clear();
        for (const auto& kind : kinds) CheckInternetService::deploymentSites.push_back(Site(kind));
        CheckInternetService& watcher = *CheckInternetService::Instance();
        watcher.onInternetConnectionAppear.Add(this, &CheckInternetServiceTest::Appeared);
        watcher.onInternetConnectionLost.Add(this, &CheckInternetServiceTest::Lost);
        world->Step();  // Start: a probe is due in the next frame
        return watcher;
    }

    // Frames of 1/60 s until `seconds` of clock time have passed; a probe's answer is awaited first.
    void Run(double seconds) {
        // The small tolerance absorbs rounding in the summed steps: Run(0.5) is 30 frames, and a
        // sum a hair under 0.5 must not add another.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            AwaitAnswer();
            RunFrames(1, kFrame);
        }
    }
    // While the running probe's request is out and not hanging, frames run without clock time.
    void AwaitAnswer() {
        auto& watcher = *CheckInternetService::Instance();
        int events = appeared + lost;
        // Either event ends the wait, as does the probe itself. After 2000 rounds, at least two
        // real seconds, it gives up silently and leaves the verdict to the test's own checks.
        for (int i = 0; i < 2000 && watcher._pingInWork && !hanging && appeared + lost == events; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrames(1, 0);
        }
    }

    void Appeared() { ++appeared; }
    void Lost() { ++lost; }

    ResettingPeer resetting;
    std::promise<void> releaseSignal;
    // Shared, because several hanging requests can wait at once and one signal has to free them
    // all.
    std::shared_future<void> release = releaseSignal.get_future().share();
    std::map<std::string, std::atomic<int>> hits;
    bool released = false;
    bool hanging = false;  // the test knows the site hangs: the clock must move for its probe to end
    int appeared = 0;
    int lost = 0;
    // Last, so it stops first, once the hanging handlers are released and before what they touch goes.
    testing_support::LocalHttpServer server;
};

TEST_F(CheckInternetServiceTest, EachSiteKindDecidesTheProbeAndAFailureMovesOnWrappingToTheFirst) {
    struct Case {
        const char* kind;
        bool available;
    };
    // The hanging site last: its late answer is let through at the end.
    const std::vector<Case> cases = {
        {"ok", true}, {"fail", false}, {"reset", false}, {"refused", false}, {"slow", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // A new watcher is needed for each case, so that neither the site list nor the last result
        // carries over.
        if (CheckInternetService::IsAlive()) Object::DestroyImmediate(CheckInternetService::Instance()->gameObject());
        appeared = lost = 0;
        hanging = std::string(c.kind) == "slow";
        CheckInternetService& watcher = Start({"ok", c.kind, "ok", c.kind});
        EXPECT_LE(watcher.urlIndex, 2) << "the fourth site is never asked first";
        // The last site is chosen so that a failure has to wrap from 3 to 0, while a success
        // visibly stays at 3.
        watcher.urlIndex = 3;
        RunFrames(1, kFrame);  // the probe starts
        ASSERT_TRUE(watcher._pingInWork);
        double started = Time::realtimeSinceStartupAsDouble();
        if (hanging) {
            // Stops just short of the five-second timeout to show that the probe is still waiting.
            // The loop after it steps single frames, so the moment of the loss is known to within
            // one frame, and gives up at 6 s.
            Run(4.9);
            EXPECT_TRUE(watcher._pingInWork);
            while (lost == 0 && Time::realtimeSinceStartupAsDouble() - started < 6) RunFrames(1, kFrame);
        } else {
            AwaitAnswer();
        }
        double took = Time::realtimeSinceStartupAsDouble() - started;
        if (hanging) {
            EXPECT_GT(took, 5);
            EXPECT_LE(took, 5 + kFrame + 1e-6) << "the first frame past the timeout";
        } else {
            EXPECT_EQ(took, 0) << "at once, with no clock time";
        }
        EXPECT_FALSE(watcher._pingInWork);
        EXPECT_EQ(watcher.IsInternetAvailable(), c.available);
        EXPECT_EQ(appeared, c.available ? 1 : 0);
        EXPECT_EQ(lost, c.available ? 0 : 1);
        EXPECT_EQ(watcher.urlIndex, c.available ? 3 : 0) << "a success keeps the site, a failure wraps to the first";
    }
    // The hanging request is answered at last, while the next probes fail fast.
    for (auto& site : CheckInternetService::Instance()->networksUrl) site = Site("refused");
    releaseSignal.set_value();
    released = true;
    // The right outcome is that nothing happens, so there is no event to wait for: the late answer
    // simply gets at least 200 ms of real time to arrive.
    for (int i = 0; i < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunFrames(1, 0);
    }
    EXPECT_EQ(appeared, 0) << "the abandoned request's late answer is ignored";
    EXPECT_FALSE(CheckInternetService::Instance()->IsInternetAvailable());
}

// The backend login on this server answers as `loginWorks` says; each successful
// probe starts it while the client is not authenticated.
TEST_F(CheckInternetServiceTest, EachSuccessfulProbeLogsInWhileTheClientIsNotAuthenticated) {
    // The server's threads use both values while the test thread changes or reads them, hence the
    // atomics.
    std::atomic<bool> loginWorks = false;
    std::atomic<int> logins = 0;
    server.server().Post("/Client/LoginWithAndroidDeviceID", [&](const httplib::Request&, httplib::Response& response) {
        ++logins;
        if (loginWorks) {
            response.set_content(CannedBackend::Success(R"({"SessionTicket":"T","PlayFabId":"P"})"),
                                 "application/json");
        } else {
            response.status = 503;
            response.set_content(CannedBackend::Failure(503, "ServiceUnavailable", 1123, "ServiceUnavailable", "busy"),
                                 "application/json");
        }
    });
    log.Allow(LogLevel::Warning, "busy");
    world->application().platform = RuntimePlatform::Android;
    sdk::BackendClient::settings().baseUrl = server.url();
    PlayFabManager::Instance();
    struct Phase {
        const char* name;
        const char* site;
        bool loginWorks;
        int probes;
        int logins;  // in all, by the end of the phase
        bool authenticated;
    };
    // The phases build on one another with the same watcher and manager, so the login counts are
    // running totals: 0, 1, 2, 2, 2.
    const Phase phases[] = {
        {"start offline: no login", "refused", true, 3, 0, false},
        {"the first success logs in; this login fails", "ok", false, 1, 1, false},
        {"the next success tries again", "ok", true, 1, 2, true},
        {"authenticated: later successes only ask", "ok", true, 3, 2, true},
        {"offline again: nothing to do", "refused", true, 2, 2, true},
    };
    CheckInternetService& watcher = Start({"refused", "refused", "refused", "refused"});
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        loginWorks = phase.loginWorks;
        for (auto& site : watcher.networksUrl) site = Site(phase.site);
        // Each two-second span holds one probe, so three probes take 360 frames.
        Run(2.0 * phase.probes);
        auto* manager = PlayFabManager::Instance();
        // The server counts a login before the client has handled its answer, so the count alone
        // is not enough: the manager must also have finished logging in. The wait below runs
        // without clock time, because another successful probe would start a further login after
        // the failed one and spoil the count.
        auto settled = [&] {
            return logins == phase.logins && manager->IsClientAuthenticated() == phase.authenticated &&
                   !manager->PlayFabLogin()->isLoggingIn;
        };
        for (int i = 0; i < 2000 && !settled(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrames(1, 0);
        }
        EXPECT_EQ(logins.load(), phase.logins);
        EXPECT_EQ(PlayFabManager::Instance()->IsClientAuthenticated(), phase.authenticated);
        EXPECT_EQ(watcher.IsInternetAvailable(), std::string(phase.site) == "ok");
    }
}

TEST_F(CheckInternetServiceTest, ProbesStartTwoSecondsApartAndASlowOneDelaysTheNext) {
    CheckInternetService& watcher = Start({"ok", "ok", "ok", "ok"});
    RunFrames(1, kFrame);
    // The first probe started in the frame before this run. Because a start needs more than 2 s
    // since the last, the sixth falls just after the tenth second, leaving five.
    Run(10);
    EXPECT_EQ(hits["/ok"].load(), 5) << "at 0, 2, 4, 6 and 8 seconds (each start more than 2 s after the last)";
    EXPECT_EQ(appeared, 5);

    // A probe that lasts longer than the interval is followed in the first frame after it ends.
    hanging = true;
    for (auto& site : watcher.networksUrl) site = Site("slow");
    // Long enough for the next probe to come due and start, yet well short of its own five-second
    // timeout. The loop below allows 400 frames, about 6.7 s, which outlasts that timeout.
    Run(2.1);
    ASSERT_TRUE(watcher._pingInWork);
    for (int i = 0; i < 400 && lost == 0; ++i) RunFrames(1, kFrame);
    ASSERT_EQ(lost, 1);
    EXPECT_FALSE(watcher._pingInWork);
    RunFrames(1, kFrame);
    EXPECT_TRUE(watcher._pingInWork) << "the next probe in the first frame after";
    // Only real time passes here: the request reaches the server's thread without further frames,
    // and the clock stays where the new probe began.
    for (int i = 0; i < 2000 && hits["/slow"] < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(hits["/slow"].load(), 2) << "the abandoned request still ran; nothing cancelled it";
}

// The answer comes from what is already known: success needs both a successful last probe and a
// network on the device. Forcing the check, or having no network, also cuts the timeout from 5 to
// 2 seconds and makes a probe due in the next frame.
TEST_F(CheckInternetServiceTest, CheckInternetAnswersAtOnceAndSetsTheTimeout) {
    struct Case {
        const char* name;
        bool lastProbeSucceeded;
        NetworkReachability device;
        bool force;
        bool success;
        float timeout;
        bool probeNextFrame;
    };
    const std::vector<Case> cases = {
        {"online after a success", true, NetworkReachability::ReachableViaLocalAreaNetwork, false, true, 5, false},
        {"forced while online", true, NetworkReachability::ReachableViaLocalAreaNetwork, true, true, 2, true},
        {"online before any success", false, NetworkReachability::ReachableViaCarrierDataNetwork, false, false, 5,
         false},
        {"no network on the device", true, NetworkReachability::NotReachable, false, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (CheckInternetService::IsAlive()) Object::DestroyImmediate(CheckInternetService::Instance()->gameObject());
        CheckInternetService& watcher = Start({c.lastProbeSucceeded ? "ok" : "fail", "fail", "fail", "fail"});
        // The watcher may begin at another site, and just the first one has the kind this case
        // needs.
        watcher.urlIndex = 0;
        RunFrames(1, kFrame);
        AwaitAnswer();
        ASSERT_EQ(watcher.IsInternetAvailable(), c.lastProbeSucceeded);
        // Half a second in, no probe is running and the next is about 1.5 s away, so one that
        // starts in the next frame can only come from the check.
        Run(0.5);  // between probes
        world->application().reachability = c.device;
        std::vector<std::string> calls;
        watcher.CheckInternet([&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); }, c.force);
        // Comparing the whole list also proves that just one callback ran, and ran once.
        EXPECT_EQ(calls, std::vector<std::string>{c.success ? "success" : "fail"}) << "answered at once";
        EXPECT_EQ(watcher.timeout, c.timeout);
        EXPECT_FALSE(watcher._pingInWork);
        RunFrames(1, kFrame);
        EXPECT_EQ(watcher._pingInWork, c.probeNextFrame);
        world->application().reachability.reset();
    }
}

TEST_F(CheckInternetServiceTest, ForcedCheckShortensTheRunningProbesTimeout) {
    hanging = true;
    world->application().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    CheckInternetService& watcher = Start({"slow", "slow", "slow", "slow"});
    RunFrames(1, kFrame);
    // Three seconds lie within the normal limit of 5 but beyond the forced limit of 2. The probe's
    // failure one frame after the check shows that the timeout is compared while the probe runs,
    // not fixed at its start.
    Run(3);
    ASSERT_TRUE(watcher._pingInWork);
    // Both callbacks may be null.
    watcher.CheckInternet(nullptr, nullptr, true);
    EXPECT_EQ(watcher.timeout, 2);
    RunFrames(1, kFrame);
    EXPECT_FALSE(watcher._pingInWork) << "more than 2 s have passed: the probe fails at once";
    EXPECT_EQ(lost, 1);
}

TEST_F(CheckInternetServiceTest, StatusCommandSwitchesTheProbeLines) {
    struct Case {
        const char* line;
        std::string answer;
        bool status;
    };
    const std::string usage =
        "For enable output status of Connection enter: \"showInternetStatus 1\" \n"
        "For disable output status of Connection enter: \"showInternetStatus 0\" ";
    CheckInternetService& watcher = Start({"ok", "ok", "ok", "ok"});
    // The order matters, since the switch keeps its value between lines: the unknown argument has
    // to leave the false set by the line before it.
    const std::vector<Case> cases = {
        {"showInternetStatus", usage, false},
        {"showInternetStatus 1", "showconnectionStatus set to true", true},
        {"showInternetStatus 0", "showconnectionStatus set to false", false},
        {"showInternetStatus yes", "ERROR!!!\nUsage: " + usage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ConsoleCommands::Run(c.line), c.answer);
        EXPECT_EQ(watcher.showconnectionStatus, c.status);
    }
    ConsoleCommands::Run("showInternetStatus 1");
    // No frame has run since Start, so the first probe is still due, and its success must now be
    // logged. The expectation is set before the frames that produce the line.
    log.Expect(LogLevel::Warning, "CheckInternetService::OnInternetConnectionAppear Internet connection appear");
    RunFrames(1, kFrame);
    AwaitAnswer();
}

}  // namespace
