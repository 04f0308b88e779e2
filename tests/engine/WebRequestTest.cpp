/*
 * Runs WebRequest against HTTP servers inside the test process and checks results, limits,
 * redirects, socket routing and the way outcomes reach game code. A request is sent from the
 * test's thread, and its outcome lands only when World::Step runs, so the tests either step the
 * world until the request is done or hold back the steps to show that nothing arrives. Handlers
 * run on server threads, which is why what they share with a test is atomic. Settings such as
 * headers, timeout and size cap go in before Send.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include <sys/socket.h>

#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestWorker.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing_support::LocalHttpServer;
using Result = WebRequest::Result;

namespace {

// Runs frames until the request is done, for at most 10 s of real time.
void RunUntilDone(World& world, const WebRequest& request) {
    // Real time, because the answer comes from a real server. When the time is up this returns
    // without a failure, so the caller has to check the outcome.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        // The step delivers an outcome that has arrived; the short sleep after it keeps the loop
        // from spinning while there is none.
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class WebRequestTest : public ::testing::Test {
protected:
    WebRequestTest() {
        auto& http = local.server();
        http.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            // Read back under a lower-case name, to show that header lookup ignores case.
            res.set_header("Retry-After", "2");
            res.set_content("hello", "text/plain");
        });
        http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Packs the type, the extra header and the body into one string, so a single
            // comparison covers all three.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Extra") + "|" +
                                req.body,
                            "text/plain");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "text/plain");
        });
        http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 0.2 s timeout one test sets, and long enough for another to wait on
            // the answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            res.set_content("late", "text/plain");
        });
        http.Get("/hop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        http.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        http.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
    }

    // Hands the request back so that a test can create, send and read it in one expression.
    std::shared_ptr<WebRequest> Fetch(std::shared_ptr<WebRequest> request) {
        request->Send();
        RunUntilDone(world, *request);
        return request;
    }

    World world;
    LocalHttpServer local;
};

TEST_F(WebRequestTest, OutcomesByKindOfAnswer) {
    struct Case {
        const char* name;
        std::string url;
        Result result;
        long code;
        std::string text;
    };
    std::string base = local.url();
    // Nothing listens on this port, so connecting to it is refused.
    std::string unused = "http://127.0.0.1:" + std::to_string(testing_support::UnusedLocalPort());
    // An HTTP error is an answer, so the 404 keeps its code and body. Where no final answer is
    // accepted the code is 0, even for the two redirect cases in which the server did reply.
    const Case cases[] = {
        {"plain answer", base + "/ok", Result::Success, 200, "hello"},
        {"error page keeps its body", base + "/missing", Result::ProtocolError, 404, "<html>not here</html>"},
        {"one redirect is followed", base + "/hop", Result::Success, 200, "hello"},
        {"endless redirects stop", base + "/loop", Result::ConnectionError, 0, ""},
        {"redirect to a file is refused", base + "/to-file", Result::ConnectionError, 0, ""},
        {"refused connection", unused + "/ok", Result::ConnectionError, 0, ""},
        {"other schemes are refused", "file:///etc/hostname", Result::ConnectionError, 0, ""},
        {"ftp is refused", "ftp://127.0.0.1/", Result::ConnectionError, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = Fetch(WebRequest::Get(c.url));
        // Stops the test here if the time ran out, since the result means something only for a
        // finished request.
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.code);
        if (c.result != Result::ConnectionError) {
            EXPECT_EQ(request->text(), c.text);
        }
        // The error text is empty exactly when the request succeeded, so an HTTP error has one
        // too.
        EXPECT_EQ(request->error().empty(), c.result == Result::Success) << request->error();
    }
}

TEST_F(WebRequestTest, PostCarriesBodyTypeAndHeadersAndResponseHeadersAreRead) {
    auto post = WebRequest::Post(local.url() + "/echo", R"({"a":1})", "application/json");
    post->SetRequestHeader("X-Extra", "yes");
    Fetch(post);
    EXPECT_EQ(post->text(), R"(application/json|yes|{"a":1})");

    auto get = Fetch(WebRequest::Get(local.url() + "/ok"));
    EXPECT_EQ(get->GetResponseHeader("retry-after"), "2");
    EXPECT_EQ(get->GetResponseHeader("X-Absent"), "");
}

TEST_F(WebRequestTest, ABodyOverTheCapIsCutAndCountsAsDone) {
    auto request = WebRequest::Get(local.url() + "/big");
    // The server sends 200000 bytes. The first 1000 are kept, and truncated() tells the cut body
    // from a whole one, as the result is Success either way.
    request->maxResponseBytes = 1000;
    Fetch(request);
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_TRUE(request->truncated());
    EXPECT_EQ(request->text(), std::string(1000, 'x'));
}

TEST_F(WebRequestTest, ASlowAnswerTimesOut) {
    auto request = WebRequest::Get(local.url() + "/slow");
    request->timeout = 0.2;
    Fetch(request);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, AnOriginReachedThroughASocketGoesThereUntilForgotten) {
    testing_support::TempFolder folder;
    const std::string socket = (folder / "server.sock").string();
    httplib::Server socketServer;
    socketServer.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("through the socket", "text/plain");
    });
    socketServer.set_keep_alive_max_count(1);  // no idle connection holds its stop
    // For a Unix socket the host argument below is the path of the socket file.
    socketServer.set_address_family(AF_UNIX);
    // Comes before the thread starts, so leaving the test here leaves no thread unjoined.
    ASSERT_TRUE(socketServer.bind_to_port(socket, 1));
    std::thread serving([&] { socketServer.listen_after_bind(); });
    // Gives the serving thread up to 500 × 2 ms = 1 s to start.
    for (int tries = 0; tries < 500 && !socketServer.is_running(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::string origin = local.url();  // the TCP server answers "hello" there

    // Registers the origin without its last digit, say port 4567 as 456. The real origin begins
    // with that text but is a different one, so its request must still go over TCP.
    WebRequestWorker::ReachThroughSocket(origin.substr(0, origin.size() - 1), socket);
    EXPECT_EQ(Fetch(WebRequest::Get(origin + "/ok"))->text(), "hello") << "a port that only starts alike";
    WebRequestWorker::ForgetSocket(origin.substr(0, origin.size() - 1));
    WebRequestWorker::ReachThroughSocket(origin, socket);
    EXPECT_EQ(Fetch(WebRequest::Get(origin + "/ok"))->text(), "through the socket");
    WebRequestWorker::ForgetSocket(origin);
    EXPECT_EQ(Fetch(WebRequest::Get(origin + "/ok"))->text(), "hello");

    // Makes listen_after_bind return so that the thread can be joined; destroying a thread that is
    // still joinable ends the program.
    socketServer.stop();
    serving.join();
}

// What a headless run waits for before it moves game time on: every answer
// posted, but a request that hangs only for as long as the caller allows.
TEST_F(WebRequestTest, WaitingForAnswersEndsWithTheLastAnswerOrTheHold) {
    auto answered = WebRequest::Get(local.url() + "/slow");
    answered->Send();
    // Blocks until the answer is posted, some 0.6 s later and far within the 30 s allowed. No
    // frame has run by then, so the request is not done yet.
    EXPECT_TRUE(WebRequestWorker::WaitForAnswers(30));
    EXPECT_FALSE(answered->isDone()) << "posted, for the next frame";
    world.Step();
    EXPECT_EQ(answered->text(), "late");

    std::atomic<bool> release{false};
    local.server().Get("/held", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the answer until the test lets go, but for no more than about 10 s, so a failed
        // test cannot keep the server busy for good.
        for (int i = 0; i < 10000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.set_content("released", "text/plain");
    });
    auto hanging = WebRequest::Get(local.url() + "/held");
    hanging->Send();
    // False means the time ran out with an answer still due. The request is not cancelled and
    // finishes once it is released.
    EXPECT_FALSE(WebRequestWorker::WaitForAnswers(0.05));
    release = true;
    RunUntilDone(world, *hanging);
    EXPECT_EQ(hanging->text(), "released");
}

// Game code never sees another thread: the outcome lands only when a frame runs
// the main-thread queue, and the completion runs inside that frame.
TEST_F(WebRequestTest, TheOutcomeArrivesOnlyThroughAFrame) {
    std::atomic<bool> answered{false};
    local.server().Get("/mark", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("marked", "text/plain");
        // Set just before the answer leaves the server, so the test sleeps a little longer after
        // seeing it to let the answer come in.
        answered = true;
    });
    auto request = WebRequest::Get(local.url() + "/mark");
    int completions = 0;
    request->Send([&](WebRequest& done) {
        ++completions;
        EXPECT_EQ(done.text(), "marked");
    });
    request->Send();  // a second send does nothing
    // Waits without stepping the world, for up to 5 s. A request that finished by itself would be
    // caught by the check below.
    for (int i = 0; i < 5000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request->isDone());
    RunUntilDone(world, *request);
    EXPECT_EQ(completions, 1);
}

// Keeps what the routine read, so the test can see from outside that it went on after the wait.
struct Waiter : Component {
    std::string seen;
    // The url is taken by value because the routine may run on after the caller's string is gone.
    Routine Fetch(std::string url) {
        auto request = WebRequest::Get(url);
        request->Send();
        co_await WaitForWebRequest{request};
        seen = request->text();
    }
};

TEST_F(WebRequestTest, ARoutineWaitsForARequest) {
    auto& waiter = GameObject::Create("waiter").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.Fetch(local.url() + "/ok"));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for the text and not for the request, which lives inside the routine out of the test's
    // reach.
    while (waiter.seen.empty() && std::chrono::steady_clock::now() < deadline) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(waiter.seen, "hello");
}

// A sender that stops waiting does not cancel: the request still reaches the
// server and its completion still runs.
TEST_F(WebRequestTest, AnAbandonedRequestRunsToItsEnd) {
    std::atomic<int> served{0};
    local.server().Get("/count", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        res.set_content("counted", "text/plain");
        ++served;
    });
    bool completed = false;
    // The test keeps no pointer to the request, so it has to stay alive without one until its
    // completion has run.
    WebRequest::Get(local.url() + "/count")->Send([&](WebRequest&) { completed = true; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!completed && std::chrono::steady_clock::now() < deadline) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(completed);
    // The handler counts before its answer is sent, so the count is final once the completion has
    // run, and 1 means the request was not repeated.
    EXPECT_EQ(served, 1);
}

// The world that sent a request may end before the answer: the answer is dropped.
TEST(WebRequestWorldTest, ARequestOutlivingItsWorldIsDropped) {
    LocalHttpServer local;
    std::atomic<bool> served{false};
    local.server().Get("/late", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        res.set_content("late", "text/plain");
        served = true;
    });
    // Declared outside the world's block, so a completion that came too late would still have a
    // valid variable to set and would be noticed.
    bool completed = false;
    {
        // Ends at the closing brace, well before the handler's 200 ms are over.
        World world;
        WebRequest::Get(local.url() + "/late")->Send([&](WebRequest&) { completed = true; });
    }
    // A second world is there when the answer comes. Its step must not run a completion that
    // belongs to the first.
    World next;
    for (int i = 0; i < 5000 && !served; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    next.Step();
    EXPECT_TRUE(served);
    EXPECT_FALSE(completed);
}

// Peer verification is on: a self-signed certificate is refused.
TEST(WebRequestTlsTest, AnUntrustedCertificateIsRefused) {
    testing_support::TempFolder folder;
    std::string cert = (folder.path() / "cert.pem").string(), key = (folder.path() / "key.pem").string();
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                          " -out " + cert + " >/dev/null 2>&1";
    // The certificate is made by the openssl command, so where that fails the test is skipped
    // rather than failed.
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl is not available";
    LocalHttpServer local(cert, key);
    local.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
    World world;
    auto request = WebRequest::Get(local.url() + "/ok");
    request->Send();
    RunUntilDone(world, *request);
    EXPECT_EQ(request->result(), Result::ConnectionError);
    // The connection fails before any HTTP answer is read, so there is no status code.
    EXPECT_EQ(request->responseCode(), 0);
}

}  // namespace
