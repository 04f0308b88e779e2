// The backend's throughput and latency over HTTP on 127.0.0.1, for SQLite and
// PostgreSQL (a throwaway cluster, as the tests make one):
//   - logins/s and UpdateUserData/s, one client, with the whole process (client
//     and server threads) pinned to one core;
//   - p50/p99 latency of UpdateUserData at 50 concurrent clients, on all cores.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/BackendServer.h"
#include "server/Storage.h"
#include "tests/server/PostgresCluster.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

// Used both in the server's configuration and in the login request, so that the two agree.
constexpr const char* titleId = "5A1F";

// The server over a fresh store; range(0): 0 SQLite, 1 PostgreSQL.
class BenchServer {
public:
    // When no PostgreSQL cluster is available, the benchmark is marked as skipped with the reason
    // and server_ stays null. Callers must therefore check ready() before url(), which
    // dereferences it.
    explicit BenchServer(benchmark::State& state) {
        std::string target = (folder_.path() / "bench.db").string();
        if (state.range(0) == 1) {
            std::string whyNot;
            auto* cluster = server_tests::PostgresCluster::Get(whyNot);
            if (!cluster) {
                state.SkipWithError(whyNot.c_str());
                return;
            }
            // Replaces the SQLite file path. Storage::Open receives only this string, so the
            // string alone decides which store is opened.
            target = cluster->NewDatabase();
        }
        backend::BackendConfig config;
        config.titleId = titleId;
        server_ = std::make_unique<backend::BackendServer>(config, backend::Storage::Open(target), 64);
        // Port 0 lets the system choose a free port; clients learn the real one through url().
        server_->Start("127.0.0.1", 0);
    }
    bool ready() const { return server_ != nullptr; }
    std::string url() const { return server_->baseUrl(); }

private:
    // Declared before server_ and so destroyed after it: the server is gone before the folder with
    // its database file is removed.
    testing_support::TempFolder folder_;
    std::unique_ptr<backend::BackendServer> server_;
};

// Keep-alive reuses one connection, so the figures are not dominated by TCP handshakes, and
// no-delay stops small requests from being held back to be merged.
std::unique_ptr<httplib::Client> Connect(const std::string& url) {
    auto client = std::make_unique<httplib::Client>(url);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

// Gives a JSON null when the request fails or the status is not 200, so callers test is_null()
// before reading fields. The ticket header is sent only when there is a ticket, which a login does
// not have yet.
json Post(httplib::Client& client, const std::string& method, const json& body, const std::string& ticket = "") {
    httplib::Headers headers;
    if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
    auto result = client.Post(("/Client/" + method).c_str(), headers, body.dump(), "application/json");
    if (!result || result->status != 200) return nullptr;
    return json::parse(result->body);
}

// Returns the session ticket, or an empty string when the login failed. CreateAccount lets the
// first login with an id succeed on a fresh store.
std::string Login(httplib::Client& client, const std::string& customId) {
    json answer = Post(client, "LoginWithCustomID", {{"TitleId", titleId}, {"CustomId", customId}, {"CreateAccount", true}});
    return answer.is_null() ? "" : answer["data"]["SessionTicket"].get<std::string>();
}

// Pins this thread, and the server threads it starts, to one core while alive.
class OneCore {
public:
    // On Linux a new thread inherits the affinity of the thread that starts it. This object must
    // therefore be made before the server, or the server's threads would run on all cores.
    OneCore() {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    // Puts the saved mask back, so that later benchmarks in the same process can use all cores
    // again.
    ~OneCore() { sched_setaffinity(0, sizeof before_, &before_); }

private:
    cpu_set_t before_;
};

void Logins(benchmark::State& state) {
    OneCore pinned;
    BenchServer server(state);
    if (!server.ready()) return;
    auto client = Connect(server.url());
    // Creates the account before timing starts, so the loop measures logins to an existing
    // account.
    Login(*client, "bench");
    for (auto _ : state)
        if (Login(*client, "bench").empty()) state.SkipWithError("a login failed");
    state.SetItemsProcessed(state.iterations());
}

void UpdateUserData(benchmark::State& state) {
    OneCore pinned;
    BenchServer server(state);
    if (!server.ready()) return;
    auto client = Connect(server.url());
    std::string ticket = Login(*client, "bench");
    int64_t write = 0;
    for (auto _ : state) {
        // The key names repeat every 50 writes: write 51 uses Key1 again, as write 1 did. With
        // Progress that makes at most 51 distinct names, so the data does not gain new keys for as
        // long as the loop runs.
        json body = {{"Data", {{"Progress", std::to_string(++write)}, {"Key" + std::to_string(write % 50), "x"}}}};
        if (Post(*client, "UpdateUserData", body, ticket).is_null()) state.SkipWithError("a write failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// Each client writes its own account; the figures are the latencies of all writes.
void LatencyAtFiftyClients(benchmark::State& state) {
    constexpr int clients = 50, writes = 100;
    BenchServer server(state);
    if (!server.ready()) return;
    std::vector<double> latencies;
    for (auto _ : state) {
        // Sized before the threads start, and each thread appends only to its own inner vector, so
        // no lock is needed; the results are merged after the joins.
        std::vector<std::vector<double>> perClient(clients);
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c)
            threads.emplace_back([&, c] {
                auto client = Connect(server.url());
                std::string ticket = Login(*client, "client-" + std::to_string(c));
                for (int w = 0; w < writes; ++w) {
                    // Starts after connecting and logging in, so the latencies cover writes only.
                    // Each one includes building the request and parsing the answer.
                    auto start = std::chrono::steady_clock::now();
                    Post(*client, "UpdateUserData", {{"Data", {{"Progress", std::to_string(w)}}}}, ticket);
                    perClient[size_t(c)].push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                }
            });
        for (auto& thread : threads) thread.join();
        for (auto& some : perClient) latencies.insert(latencies.end(), some.begin(), some.end());
    }
    std::sort(latencies.begin(), latencies.end());
    // Picks from the sorted list by position: with 50 × 100 = 5000 latencies, a share of 0.50
    // reads index 2500. The minimum keeps a share of 1 inside the list, and the list must not be
    // empty.
    auto at = [&](double share) { return latencies[std::min(latencies.size() - 1, size_t(share * double(latencies.size())))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    // Divides the count by the elapsed time of the run, which also contains the connections and
    // logins made inside the iteration.
    state.counters["writes/s"] = benchmark::Counter(double(latencies.size()), benchmark::Counter::kIsRate);
}

// The client waits on the server, so rates are of wall-clock time.
BENCHMARK(Logins)->Name("Logins/sqlite")->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(Logins)->Name("Logins/postgres")->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateUserData)->Name("UpdateUserData/sqlite")->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(UpdateUserData)->Name("UpdateUserData/postgres")->Arg(1)->UseRealTime()->Unit(benchmark::kMicrosecond);
// One iteration already yields 5000 latencies, enough for a p99 that rests on about 50 slower
// writes.
BENCHMARK(LatencyAtFiftyClients)->Name("LatencyAtFiftyClients/sqlite")->Arg(0)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LatencyAtFiftyClients)->Name("LatencyAtFiftyClients/postgres")->Arg(1)->Iterations(1)->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
