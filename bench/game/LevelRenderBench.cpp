#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextInkMeasure.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MenuScene.h"
#include "game/state/LevelContent.h"
#include "game/state/PrefKeys.h"

using namespace engine;
using namespace wordgame;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// A world showing one of the game's scenes on a 1080x1920 screen, with its own
// data folder: a returning player's, or a first start's with its how-to.
class SceneOnScreen {
public:
    explicit SceneOnScreen(const char* scene, bool firstStart = false) : store_(Folder()) {
        Log::SetMinimumLevel(LogLevel::Warning);
        LevelContent::folder = std::filesystem::path(WORDGAME_CONTENT_DIR) / "levels";
        PlayerPrefs::Use(&store_);
        if (!firstStart) PrefKeys::howToSeen.Set(true);
        world_.screen().SetSize(kWidth, kHeight);
        UISystem::Install(world_);
        MenuScene::Register();
        MainScene::Register();
        SceneManager::LoadScene(scene);
    }
    ~SceneOnScreen() {
        PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(Folder());
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock_.Advance(1.0 / 60);
            world_.Step();
        }
    }

private:
    static std::filesystem::path Folder() {
        StaticState::ResetAll();
        return std::filesystem::temp_directory_path() / "wordgame-render-bench";
    }

    PreferenceStore store_;
    World world_;
    ManualClock& clock_ = world_.UseManualClock();
};

// The renderer first, as the program makes it: texts measure their ink with it.
struct Painter {
    OffscreenRenderer renderer{kWidth, kHeight};
    TextInkMeasure ink{renderer};
};

// One frame of the first shipped level, logic and drawing.
void BM_LevelFrameDrawnOffscreen(benchmark::State& state) {
    Painter painter;
    OffscreenRenderer& renderer = painter.renderer;
    SceneOnScreen level(MainScene::kName);
    for (auto _ : state) {
        level.Step();
        UiPainter::Paint(renderer, {0, 0, 0, 1});
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

// The whole menu painted once, after the loader's overlay has gone; on a first
// start the how-to's card and its veil over the whole screen are painted too.
void BM_MenuFramePainted(benchmark::State& state, bool firstStart) {
    Painter painter;
    SceneOnScreen menu(MenuScene::kName, firstStart);
    menu.Step(5 * 60);
    for (auto _ : state) UiPainter::Paint(painter.renderer, {0, 0, 0, 1});
}
BENCHMARK_CAPTURE(BM_MenuFramePainted, ReturningPlayer, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuFramePainted, FirstStartWithTheHowTo, true)->Unit(benchmark::kMillisecond);

}  // namespace
