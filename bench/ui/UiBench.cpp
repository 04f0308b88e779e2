/*
 * Measures what a large UI tree costs in three situations: a tap carried from touch to click, a
 * full layout pass, and a rectangle query with nothing changed. Each benchmark makes its own World
 * and then builds the same menu in it; the builder takes no world argument, so the World has to
 * exist first. The builder hands back one button, which serves as the tap target and as the object
 * whose rectangle is queried. The tap benchmark also counts clicks, so a tap that goes astray is
 * reported as an error and not as a fast result.
 */
#include <benchmark/benchmark.h>

#include "engine/core/UiVersion.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// The object count follows from these two: 7 × 20 buttons with a label each make 280, plus 7
// pages, plus canvas, scroll view, viewport and content, 291 in all.
constexpr int kPages = 7;
constexpr int kButtonsPerPage = 20;

RectTransform& AddRect(GameObject& parent, const char* name) {
    return GameObject::Create(name, parent).AddComponent<RectTransform>();
}

// A menu-like screen of 291 objects: a scaled canvas holding a masked scroll
// view whose content is 7 pages side by side, each a 4 × 5 grid of labelled buttons.
Button& BuildMenu() {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    auto& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    RectTransform& scrollRect = AddRect(canvas, "Scroll");
    scrollRect.StretchToParent();
    scrollRect.gameObject().AddComponent<Image>();
    auto& scroll = scrollRect.gameObject().AddComponent<ScrollRect>();
    RectTransform& viewport = AddRect(scrollRect.gameObject(), "Viewport");
    viewport.StretchToParent();
    viewport.gameObject().AddComponent<SoftMask>();
    RectTransform& content = AddRect(viewport.gameObject(), "Content");
    content.StretchToParent();
    // Anchors are fractions of the parent, so a right edge at 7 makes the content seven viewports
    // wide, one for each page. It has to follow StretchToParent, which would otherwise set the
    // anchors back.
    content.anchorMax = {float(kPages), 1};
    content.gameObject().AddComponent<HorizontalLayoutGroup>();
    scroll.viewport = &viewport;
    scroll.content = &content;
    Button* first = nullptr;
    for (int page = 0; page < kPages; ++page) {
        RectTransform& pageRect = AddRect(content.gameObject(), "Page");
        auto& grid = pageRect.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = {240, 300};
        grid.spacing = {20, 20};
        grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        // Four columns for 20 buttons give five rows. A page then needs 4 × 240 + 3 × 20 = 1020 by
        // 5 × 300 + 4 × 20 = 1580 units, which fits the 1080 × 1920 reference.
        grid.constraintCount = 4;
        grid.childAlignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < kButtonsPerPage; ++i) {
            RectTransform& cell = AddRect(pageRect.gameObject(), "Level");
            cell.gameObject().AddComponent<Image>();
            auto& button = cell.gameObject().AddComponent<Button>();
            // Keeps the first button of the first page, the page at the start of the scroll view.
            if (!first) first = &button;
            RectTransform& label = AddRect(cell.gameObject(), "Label");
            label.StretchToParent();
            label.gameObject().AddComponent<Text>().text = "42";
        }
    }
    return *first;
}

void BM_TapRoutedThroughUiOf300Objects(benchmark::State& state) {
    World world;
    ManualClock& clock = world.UseManualClock();
    UISystem::Install(world);
    int taps = 0;
    Button& button = BuildMenu();
    button.onClick.Add([&taps] { ++taps; });
    // Runs one frame before the button's position is read and before timing, so first-frame work
    // stays out of the figures.
    world.Step();
    // Read once and reused, which holds as long as the taps do not scroll or move the button.
    Vector2 centre = UI::ScreenRect(button.gameObject()).center();
    for (auto _ : state) {
        // Press and release go into separate frames, so one iteration costs two steps of the
        // world.
        world.input().InjectTouchDown(0, centre);
        clock.Advance(1.0 / 60);
        world.Step();
        world.input().InjectTouchUp(0, centre);
        clock.Advance(1.0 / 60);
        world.Step();
    }
    // Exactly one click is expected per iteration; both missed and doubled clicks fail the
    // benchmark.
    if (taps != int(state.iterations())) state.SkipWithError("a tap missed the button");
    state.SetLabel("down, frame, up, frame");
}
BENCHMARK(BM_TapRoutedThroughUiOf300Objects)->Unit(benchmark::kMicrosecond);

// A whole pass, as after any change to what layout reads.
void BM_LayoutPassOver300Objects(benchmark::State& state) {
    World world;
    BuildMenu();
    for (auto _ : state) {
        // Marks the layout as out of date on every iteration, so that each pass has the full work
        // to do and not just the first.
        UiVersion::Changed();
        LayoutPass::Run();
    }
}
BENCHMARK(BM_LayoutPassOver300Objects)->Unit(benchmark::kMicrosecond);

// Asking for a rectangle when nothing changed since the last layout.
void BM_ScreenRectQueryIn300Objects(benchmark::State& state) {
    World world;
    Button& button = BuildMenu();
    for (auto _ : state) benchmark::DoNotOptimize(UI::ScreenRect(button.gameObject()));
}
BENCHMARK(BM_ScreenRectQueryIn300Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
