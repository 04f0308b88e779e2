/*
 * Times building a level of 120 words and running its frames at rest, during a page scroll, during
 * feedback animations and under taps; building and resting are timed for the classic front end
 * too. A fixture writes level files to a temporary folder, sets up preferences, clock and UI and
 * registers a level scene, which is then loaded and stepped. Controllers are looked up in the
 * running scene, so the level must be built first. The fixture sets process-wide state and uses
 * one fixed folder, so only one may exist at a time.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "game/level/BtnTipController.h"
#include "game/level/ScrollController.h"
#include "game/level/WordFeedback.h"
#include "game/level/functions.h"
#include "game/scenes/ClassicMainScene.h"
#include "game/scenes/MainScene.h"
#include "game/state/LevelContent.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"

using namespace engine;
using namespace wordgame;

namespace {

// A level of 120 distinct targets in a folder of its own, and a world to play
// it in, built by the main front end's level scene or the classic one.
class LevelBench {
public:
    explicit LevelBench(void (*registerLevelScene)() = &MainScene::Register) : folder_(std::filesystem::temp_directory_path() / "wordgame-bench") {
        std::filesystem::create_directories(folder_ / "levels");
        // Stays open until the constructor returns; closing it then puts the text on disk before
        // Build loads the scene.
        std::ofstream level(folder_ / "levels/ios.txt");
        level << "абвгдежзиклмн\t";
        const char* letters[] = {"а", "б", "в", "г", "д", "е", "ж", "з", "и", "к", "л", "м"};
        // Writes ordered pairs of two different letters, 11 for each first letter. Ten letters
        // give 110 words and the eleventh the last 10, so i stops at 10, inside the array of 12.
        // No space goes before the first word.
        for (int made = 0, i = 0; made < 120; ++i)
            for (int k = 0; k < 12 && made < 120; ++k)
                if (i != k) level << (made++ ? " " : "") << letters[i] << letters[k];
        level << "\n";
        std::ofstream(folder_ / "levels/android.txt") << "слово\tлов\n";
        LevelContent::folder = folder_ / "levels";
        Log::SetMinimumLevel(LogLevel::Warning);
        StaticState::ResetAll();
        store_ = std::make_unique<PreferenceStore>(folder_ / "data");
        PlayerPrefs::Use(store_.get());
        world_ = std::make_unique<World>();
        clock_ = &world_->UseManualClock();
        UISystem::Install(*world_);
        registerLevelScene();
    }
    // The world goes first, so anything in it that uses the preferences on its way out still finds
    // the store. The store is detached before the members are freed, so no pointer to it is left
    // behind.
    ~LevelBench() {
        world_.reset();
        PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(folder_);
    }

    void Build() {
        SceneManager::LoadScene(MainScene::kName);  // both front ends call it "main"
        // The build benchmarks time these three frames along with the load.
        Frames(3);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock_->Advance(1.0 / 60);
            world_->Step();
        }
    }
    World& world() { return *world_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<World> world_;
    // Comes from the world and must not be used once world_ is gone.
    ManualClock* clock_ = nullptr;
};

void BM_BuildLevelSceneOf120Words(benchmark::State& state) {
    LevelBench bench;
    // Each iteration loads the scene again in the same world; the fixture's own setup is not
    // timed.
    for (auto _ : state) bench.Build();
}
BENCHMARK(BM_BuildLevelSceneOf120Words)->Unit(benchmark::kMillisecond);

// The level is built before the loop, so an iteration is exactly one frame with no input.
void BM_LevelFrameAtRest(benchmark::State& state) {
    LevelBench bench;
    bench.Build();
    for (auto _ : state) bench.Frames(1);
}
BENCHMARK(BM_LevelFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWhileAPageAnimates(benchmark::State& state) {
    LevelBench bench;
    bench.Build();
    auto* scroller = Object::FindObjectOfType<ScrollController>();
    int page = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The pages asked for run 1, 2, 3, 4, 5, 0 and round again, so each request differs from
        // the one before. A new one is made only when the last scroll has ended, with the timer
        // paused.
        if (!scroller->isScrolling) scroller->CurrentPage(page = (page + 1) % 6);
        state.ResumeTiming();
        bench.Frames(1);
    }
}
BENCHMARK(BM_LevelFrameWhileAPageAnimates)->Unit(benchmark::kMicrosecond);

// Every feedback animation at once, each restarted as it ends: the letter row
// shaking and a found word's cell flashing (the word checked again), and the
// tip count swelling.
void BM_LevelFrameWhileFeedbackAnimates(benchmark::State& state) {
    LevelBench bench;
    // Set before the level is built, so its components find the setting from their first frame.
    PrefKeys::explainWords.Set(true);
    bench.Build();
    auto* actions = Object::FindObjectOfType<functions>();
    auto check = [actions] {
        // The first word the fixture writes (i = 0, k = 1), so it is one of the level's targets.
        // It is set anew for each check, whatever the last one left there.
        main::searchWord = "аб";
        actions->IsWord();
    };
    check();  // found: from now on it is refused as found before
    auto* feedback = Object::FindObjectOfType<WordFeedback>();
    Pulse& pulse = *Object::FindObjectOfType<BtnTipController>()->countPulse;
    for (auto _ : state) {
        state.PauseTiming();
        if (!feedback->Animating()) check();
        // Raising the count by one is what starts the pulse again, so the number of tips keeps
        // growing while the benchmark runs.
        if (!pulse.Playing()) main::setHelp(main::getHelp() + 1);
        state.ResumeTiming();
        bench.Frames(1);
    }
}
BENCHMARK(BM_LevelFrameWhileFeedbackAnimates)->Unit(benchmark::kMicrosecond);

void BM_TapRoutedThroughTheUI(benchmark::State& state) {
    LevelBench bench;
    bench.Build();
    // Read after Build's frames and used for every tap, so the button has to stay where it is.
    Vector2 reset = UI::ScreenRect(*GameObject::Find("BtnReset")).center();
    for (auto _ : state) {
        // Press and release get a frame each, so one iteration is a whole tap and two frames.
        bench.world().input().InjectTouchDown(0, reset);
        bench.Frames(1);
        bench.world().input().InjectTouchUp(0, reset);
        bench.Frames(1);
    }
}
BENCHMARK(BM_TapRoutedThroughTheUI)->Unit(benchmark::kMicrosecond);

void BM_BuildClassicLevelOf120Words(benchmark::State& state) {
    // Build loads the scene by a name both front ends share, so the function passed here alone
    // decides which one is timed.
    LevelBench bench(&ClassicMainScene::Register);
    for (auto _ : state) bench.Build();
}
BENCHMARK(BM_BuildClassicLevelOf120Words)->Unit(benchmark::kMillisecond);

// Takes the same steps as the main front end's benchmark at rest, on the same words, so the two
// times can be compared directly.
void BM_ClassicLevelFrameAtRest(benchmark::State& state) {
    LevelBench bench(&ClassicMainScene::Register);
    bench.Build();
    for (auto _ : state) bench.Frames(1);
}
BENCHMARK(BM_ClassicLevelFrameAtRest)->Unit(benchmark::kMicrosecond);

}  // namespace
