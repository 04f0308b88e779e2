/*
 * Tests the backend as a real process: its options, exit codes, signals, and what survives a kill.
 * The Program class starts the binary and reads its output through a pipe; a test takes the
 * address from the first line, talks HTTP to it, and then collects the exit status. Reading to the
 * end of the output comes before waiting for the exit, since the end of the pipe tells that the
 * process has closed its output. Servers listen on port 0, so that tests do not compete for a
 * fixed port.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace server_tests {
namespace {

using nlohmann::json;

// wordgame-backend as a child process, its stdout and stderr read through one pipe.
class Program {
public:
    // Forks and replaces the child with the backend, leaving the parent with the read end of the
    // pipe. The constructor does not wait for the program to be ready; BaseUrl does that.
    explicit Program(std::vector<std::string> arguments) {
        int pipes[2];
        if (pipe(pipes) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(pipes[1], STDOUT_FILENO);
            dup2(pipes[1], STDERR_FILENO);
            // Once stdout and stderr point at the pipe, the original descriptors are no longer
            // needed and would only leak into the new program.
            close(pipes[0]);
            close(pipes[1]);
            std::vector<char*> argv = {const_cast<char*>(WORDGAME_BACKEND_BINARY)};
            for (auto& argument : arguments) argv.push_back(argument.data());
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only if execv fails. _exit skips the exit handlers and buffered output that
            // the child copied from the test process.
            _exit(127);
        }
        // While the parent held a write end of its own, the pipe would never report its end and
        // Rest would block forever.
        close(pipes[1]);
        output_ = fdopen(pipes[0], "r");
    }
    ~Program() {
        // A test that ends early must not leave a server behind. After Wait the process id may
        // belong to another process, so it is not signalled again.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            Wait();
        }
        if (output_) fclose(output_);
    }

    // The next line of output without its line break; nothing at the end of the output.
    std::optional<std::string> Line() {
        // A line longer than 4095 characters comes back in several pieces.
        char buffer[4096];
        if (!fgets(buffer, sizeof buffer, output_)) return std::nullopt;
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        return line;
    }
    // Everything until the program closes its output.
    std::string Rest() {
        // Blocks for as long as the program keeps its output open, so call it only when the
        // program is ending or has been told to.
        std::string text;
        while (auto line = Line()) text += *line + "\n";
        return text;
    }
    // The address from the "listening on" line.
    std::string BaseUrl() {
        // Uses up the first line of output and waits until it is there, so a client made from the
        // result finds the server listening.
        std::string line = Line().value_or("");
        auto at = line.find("http://");
        // Without an address the program is expected to be ending, and the rest of its output goes
        // into the message.
        if (at == std::string::npos) throw std::runtime_error("the program said: " + line + "\n" + Rest());
        return line.substr(at);
    }
    void Signal(int number) const { kill(pid_, number); }
    // The exit status, or 128 + the signal that ended it.
    int Wait() {
        // For example, a program ended by SIGKILL, signal 9, gives 137. Call this once: a second
        // call finds no child left and reports 0.
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
    bool exited_ = false;
};

// Runs the program to its end and returns its exit status. The output is read first, because a
// program that fills the pipe stops until someone reads it.
int ExitOf(std::vector<std::string> arguments, std::string* output = nullptr) {
    Program program(std::move(arguments));
    std::string text = program.Rest();
    if (output) *output = text;
    return program.Wait();
}

TEST(ProgramTest, OptionsAndTheirFaults) {
    testing_support::TempFolder folder;
    std::string db = (folder.path() / "a.db").string();
    std::string help;
    EXPECT_EQ(ExitOf({"--help"}, &help), 0);
    for (const char* option : {"--db", "--listen", "--title", "--catalog", "--news", "--remote-settings",
                               "--ticket-lifetime", "--rate-limit"})
        EXPECT_NE(help.find(option), std::string::npos) << option;

    struct Bad {
        std::vector<std::string> arguments;
        const char* says;
    };
    // Each row holds one fault and a text that the message must contain, so the user learns which
    // option is wrong. The first row lacks the title altogether; 99999 is above the highest port,
    // 65535.
    const std::vector<Bad> bad = {
        {{"--db", db}, "--title"},
        {{"--db", db, "--title", "LOCAL"}, "4 hexadecimal"},
        {{"--db", db, "--title", "5A1F", "--listen", "nowhere"}, "HOST:PORT"},
        {{"--db", db, "--title", "5A1F", "--listen", "127.0.0.1:99999"}, "port"},
        {{"--db", db, "--title", "5A1F", "--catalog", (folder.path() / "missing.json").string()}, "missing.json"},
        {{"--db", db, "--title", "5A1F", "--ticket-lifetime", "0"}, "--ticket-lifetime"},
        {{"--db", db, "--title", "5A1F", "--frobnicate"}, "frobnicate"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.says);
        std::string output;
        // Faulty options end with status 2, unlike the 1 for a port already in use.
        EXPECT_EQ(ExitOf(c.arguments, &output), 2);
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
}

TEST(ProgramTest, SigtermStopsItCleanly) {
    testing_support::TempFolder folder;
    Program program({"--db", (folder.path() / "a.db").string(), "--title", "5A1F", "--listen", "127.0.0.1:0"});
    httplib::Client client(program.BaseUrl());
    ASSERT_TRUE(client.Get("/status"));
    program.Signal(SIGTERM);
    // Rest returns only when the server has closed its output, so this also waits for the shutdown
    // to get that far.
    EXPECT_NE(program.Rest().find("stopping"), std::string::npos);
    EXPECT_EQ(program.Wait(), 0);
}

// A second server on a port that one already holds stops, instead of sharing its calls.
TEST(ProgramTest, APortInUseStopsASecondServer) {
    testing_support::TempFolder folder;
    Program first({"--db", (folder.path() / "a.db").string(), "--title", "5A1F", "--listen", "127.0.0.1:0"});
    std::string url = first.BaseUrl();
    // Cuts off the scheme and leaves HOST:PORT, the form that --listen takes.
    std::string listen = url.substr(std::string("http://").size());
    // The second server has its own database file, so the port is the only thing the two compete
    // for.
    Program second({"--db", (folder.path() / "b.db").string(), "--title", "5A1F", "--listen", listen});
    std::string said = second.Line().value_or("");
    EXPECT_NE(said.find("cannot listen on " + listen), std::string::npos) << said;
    // If the second server did start listening, waiting for its exit would hang the test; the
    // destructor ends it instead.
    if (said.find("listening") == std::string::npos) {
        EXPECT_EQ(second.Wait(), 1);
    }
    httplib::Client client(url);
    EXPECT_TRUE(client.Get("/status")) << "the first one still serves";
}

// Clients write until the server is killed mid-load; after a restart on the
// same file every write it acknowledged is there.
TEST(ProgramTest, AKilledServerLosesNoAcknowledgedWrite) {
    testing_support::TempFolder folder;
    std::vector<std::string> arguments = {"--db", (folder.path() / "a.db").string(), "--title", "5A1F",
                                          "--listen", "127.0.0.1:0"};
    auto server = std::make_unique<Program>(arguments);
    std::string url = server->BaseUrl();
    httplib::Client login(url);
    auto loggedIn = login.Post("/Client/LoginWithCustomID",
                               R"({"TitleId": "5A1F", "CustomId": "killed", "CreateAccount": true})", "application/json");
    ASSERT_TRUE(loggedIn);
    std::string ticket = json::parse(loggedIn->body)["data"]["SessionTicket"];

    std::mutex mutex;
    std::set<std::string> acknowledged;
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int c = 0; c < 8; ++c)
        writers.emplace_back([&, c] {
            httplib::Client client(url);
            client.set_connection_timeout(2);
            // Each writer sends one request at a time and uses a new key for each, so every
            // acknowledged write can be looked up by itself.
            for (int w = 0; !stop; ++w) {
                std::string key = "k" + std::to_string(c) + "-" + std::to_string(w);
                json body = {{"Data", {{key, "v"}}}};
                auto result = client.Post("/Client/UpdateUserData", {{"X-Authorization", ticket}}, body.dump(),
                                          "application/json");
                // No reply means that the connection failed, as it does once the server is killed.
                // Such a write may or may not have been stored, so it is not recorded.
                if (!result) break;
                if (result->status == 200) {
                    std::lock_guard lock(mutex);
                    acknowledged.insert(key);
                }
            }
        });
    // Waits for 300 acknowledged writes, but for about 10 seconds at most (2000 * 5 ms), so a slow
    // server fails the check below instead of hanging the test.
    for (int waited = 0; waited < 2000; ++waited) {
        {
            // The lock ends with this block, before the sleep, so the writers can go on recording.
            std::lock_guard lock(mutex);
            if (acknowledged.size() >= 300) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The writers are still sending at this point; stop is set only afterwards, so the kill falls
    // in the middle of the load.
    server->Signal(SIGKILL);
    EXPECT_EQ(server->Wait(), 128 + SIGKILL);
    stop = true;
    // After the joins no other thread touches the set, so it is read without the lock from here
    // on.
    for (auto& writer : writers) writer.join();
    ASSERT_GE(acknowledged.size(), 300u);

    // The same arguments mean the same database file, but port 0 may give another port, so the
    // address is read anew. The old ticket must still work, which means that the session outlived
    // the kill too.
    Program restarted(arguments);
    httplib::Client client(restarted.BaseUrl());
    auto read = client.Post("/Client/GetPlayerCombinedInfo", {{"X-Authorization", ticket}},
                            R"({"InfoRequestParameters": {"GetUserData": true}})", "application/json");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->status, 200) << read->body;
    json data = json::parse(read->body)["data"]["InfoResultPayload"]["UserData"];
    size_t missing = 0;
    // Adds 1 for each key that is absent, so a failure reports one total rather than a line per
    // key.
    for (const auto& key : acknowledged) missing += !data.contains(key);
    EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged writes";
}

}  // namespace
}  // namespace server_tests
