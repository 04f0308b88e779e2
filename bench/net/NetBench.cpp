#include <benchmark/benchmark.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/EmbeddedBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "game/backend/PlayFabManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/services/CheckInternetService.h"
#include "game/services/appodeal.h"
#include "game/state/LevelContent.h"
#include "sdk/ads/SimulatedAdNetwork.h"
#include "sdk/backend/BackendClient.h"
#include "sdk/config/DeploymentProfile.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;

namespace {

// A menu scene, run frame by frame on a manual clock, over the shipped levels and a data folder of its own.
class MenuWorld {
public:
    MenuWorld() : folder_(std::filesystem::temp_directory_path() / "wordgame-net-bench") {
        Log::SetMinimumLevel(LogLevel::Error);
        StaticState::ResetAll();
        wordgame::LevelContent::folder = std::filesystem::path(WORDGAME_CONTENT_DIR) / "levels";
        std::filesystem::remove_all(folder_);
        store_ = std::make_unique<PreferenceStore>(folder_);
        PlayerPrefs::Use(store_.get());
        world_ = std::make_unique<World>();
        clock_ = &world_->UseManualClock();
        world_->systemInfo().dataFolder = folder_;
        world_->application().platform = RuntimePlatform::Android;
        sdk::AdMediation::Install(&ads_);
        UISystem::Install(*world_);
        wordgame::MenuScene::Register();
        wordgame::MainScene::Register();
    }
    ~MenuWorld() {
        world_.reset();
        sdk::AdMediation::Install(nullptr);
        PlayerPrefs::Use(nullptr);
        StaticState::ResetAll();
        std::filesystem::remove_all(folder_);
    }
    void OpenMenu() { SceneManager::LoadScene(wordgame::MenuScene::kName); }
    void Frame() {
        clock_->Advance(1.0 / 60);
        world_->Step();
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<World> world_;
    ManualClock* clock_ = nullptr;
    sdk::SimulatedAdNetwork ads_;
};

// One frame of the menu, with this many requests waiting on a server that answers late:
// the worker thread should leave the frame's cost where it is with none in flight.
void BM_MenuFrameWithRequestsInFlight(benchmark::State& state) {
    testing_support::LocalHttpServer slow;
    slow.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        res.set_content("late", "text/plain");
    });
    MenuWorld menu;
    menu.OpenMenu();
    for (int i = 0; i < 5; ++i) menu.Frame();
    std::vector<std::shared_ptr<WebRequest>> inFlight;
    auto refill = [&] {
        std::erase_if(inFlight, [](const auto& request) { return request->isDone(); });
        while (int(inFlight.size()) < state.range(0)) {
            inFlight.push_back(WebRequest::Get(slow.url() + "/slow"));
            inFlight.back()->Send();
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        refill();
        state.ResumeTiming();
        menu.Frame();
    }
    state.counters["requests"] = double(state.range(0));
}
BENCHMARK(BM_MenuFrameWithRequestsInFlight)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// Real time from the menu's start to the ads starting: the connectivity probe
// whose answer starts the login, the device-ID login (a new account each time:
// a fresh data folder makes a fresh device id), the combined-info read and the
// reconciliation, against the backend server the local profile embeds, on
// 127.0.0.1 over HTTP as in the game.
void BM_LoginToAds(benchmark::State& state) {
    sdk::DeploymentProfile profile =
        sdk::DeploymentProfile::Load(std::filesystem::path(WORDGAME_CONTENT_DIR) / "deployment/local.json");
    const auto accounts = std::filesystem::temp_directory_path() / "wordgame-net-bench-accounts";
    std::filesystem::remove_all(accounts);
    std::filesystem::create_directories(accounts);
    engine::MainThreadQueue serverLines;  // the server's fault lines; none are expected
    wordgame::EmbeddedBackend backend(profile, accounts, serverLines);
    for (auto _ : state) {
        MenuWorld menu;
        Project::Common::Utils::PlayFab::PlayFabManager::deploymentTitleId = profile.titleId;
        sdk::BackendClient::settings().baseUrl = profile.backendUrl;
        Project::Utils::CheckInternetService::deploymentSites = profile.probeSites;
        auto start = std::chrono::steady_clock::now();
        menu.OpenMenu();
        while (!(wordgame::appodeal::IsAlive() && wordgame::appodeal::Instance()->isInit)) {
            menu.Frame();
            if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
                state.SkipWithError("the ads never started");
                break;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::filesystem::remove_all(accounts);
}
BENCHMARK(BM_LoginToAds)->Name("LoginToAds/embedded_server/new_account")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
