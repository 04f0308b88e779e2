#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/OffscreenRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// A level screen's worth: 300 tiles in a 15x20 grid, half of them under a
// soft-edged scroll mask, and 100 labels, one on every third tile.
void DrawFrame(OffscreenRenderer& renderer, const std::string& labelSuffix) {
    renderer.BeginFrame({0.96f, 0.94f, 0.90f, 1});
    renderer.PushClip({0, 0, kWidth, kHeight / 2}, 24);
    for (int i = 0; i < 300; ++i) {
        if (i == 150) renderer.PopClip();
        Rect tile{20.0f + (i % 15) * 70, 20.0f + (i / 15) * 94, 62, 86};
        renderer.FillRoundedRect(tile, {1, 1, 1, 1}, 12);
        if (i % 3 == 0)
            renderer.DrawText("слово " + std::to_string(i) + labelSuffix, tile,
                              {18, FontStyle::Bold, TextAnchor::MiddleCenter, {0.15f, 0.20f, 0.23f, 1}});
    }
    renderer.EndFrame();
}

void BM_FrameWithCachedLabels(benchmark::State& state) {
    OffscreenRenderer renderer(kWidth, kHeight);
    DrawFrame(renderer, "");
    for (auto _ : state) DrawFrame(renderer, "");
}
BENCHMARK(BM_FrameWithCachedLabels)->Unit(benchmark::kMillisecond);

// Every label new each frame: what the cache saves.
void BM_FrameWithNewLabels(benchmark::State& state) {
    OffscreenRenderer renderer(kWidth, kHeight);
    int frame = 0;
    for (auto _ : state) DrawFrame(renderer, "-" + std::to_string(frame++));
}
BENCHMARK(BM_FrameWithNewLabels)->Unit(benchmark::kMillisecond);

}  // namespace
