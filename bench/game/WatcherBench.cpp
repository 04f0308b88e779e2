#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/services/CheckInternetService.h"

using Project::Utils::CheckInternetService;

namespace {

constexpr double kFrame = 1.0 / 60;

// A home page on 127.0.0.1 for the probes; /hold keeps its answer back for a second.
class ProbeSite {
public:
    ProbeSite() {
        server_.Get("/", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(16 << 10, 'x'), "text/html");  // a small home page
        });
        server_.Get("/hold", [](const httplib::Request&, httplib::Response& response) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            response.set_content("late", "text/html");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ProbeSite() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

struct WatchedWorld {
    explicit WatchedWorld(const std::string& site) {
        engine::StaticState::ResetAll();
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        CheckInternetService::deploymentSites = {site, site, site, site};
        world = std::make_unique<engine::World>();
        clock = &world->UseManualClock();
        CheckInternetService::Instance();
        world->Step();
    }
    ~WatchedWorld() {
        world.reset();
        engine::StaticState::ResetAll();
    }
    void Frame(double seconds = kFrame) {
        clock->Advance(seconds);
        world->Step();
    }
    std::unique_ptr<engine::World> world;
    engine::ManualClock* clock = nullptr;
};

// A frame of a world whose watcher waits between probes, against a frame of a world without one.
void BM_FrameBetweenProbes(benchmark::State& state) {
    ProbeSite site;
    WatchedWorld watched(site.Url("/"));
    bool withWatcher = state.range(0) != 0;
    if (!withWatcher) engine::Object::DestroyImmediate(CheckInternetService::Instance()->gameObject());
    CheckInternetService::deploymentSites.clear();
    for (auto _ : state) watched.Frame(0);  // the clock stands still: no probe falls due
    state.SetLabel(withWatcher ? "watcher waiting" : "no watcher");
}
BENCHMARK(BM_FrameBetweenProbes)->Arg(0)->Arg(1);

// A frame while a probe's request is in flight on the worker thread.
void BM_FrameWhileAProbeIsOut(benchmark::State& state) {
    ProbeSite site;
    WatchedWorld watched(site.Url("/hold"));
    watched.Frame();  // the probe goes out and is held for a second
    for (auto _ : state) {
        watched.Frame(0);
        if (!CheckInternetService::Instance()->_pingInWork) state.SkipWithError("the probe ended early");
    }
}
BENCHMARK(BM_FrameWhileAProbeIsOut)->Iterations(2000);

// One probe from its start to its answer handled on the main thread: the real
// time is the round trip, the CPU time what the main thread spent on it (it
// sleeps between frames while it waits).
void BM_ProbeRoundTrip(benchmark::State& state) {
    ProbeSite site;
    WatchedWorld watched(site.Url("/"));
    auto& watcher = *CheckInternetService::Instance();
    for (auto _ : state) {
        watched.Frame(3);  // past the interval: the next probe starts
        while (watcher._pingInWork) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            watched.Frame(0);
        }
    }
}
BENCHMARK(BM_ProbeRoundTrip)->UseRealTime();

}  // namespace
