#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UISystem.h"
#include "game/scenes/MainScene.h"
#include "game/state/LevelContent.h"

using namespace engine;
using namespace wordgame;

namespace {

// One frame of the first shipped level, logic and drawing, on a 1080x1920 software surface.
void BM_LevelFrameDrawnOffscreen(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    std::filesystem::path data = std::filesystem::temp_directory_path() / "wordgame-render-bench";
    LevelContent::folder = std::filesystem::path(WORDGAME_CONTENT_DIR) / "levels";
    StaticState::ResetAll();
    {
        PreferenceStore store(data);
        PlayerPrefs::Use(&store);
        World world;
        ManualClock& clock = world.UseManualClock();
        world.screen().SetSize(1080, 1920);
        UISystem::Install(world);
        MainScene::Register();
        SceneManager::LoadScene(MainScene::kName);
        OffscreenRenderer renderer(1080, 1920);
        for (auto _ : state) {
            clock.Advance(1.0 / 60);
            world.Step();
            UiPainter::Paint(renderer, {0, 0, 0, 1});
        }
        state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        PlayerPrefs::Use(nullptr);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
