/*
 * Builds a 200x100 scene with one image and one text, paints it into an offscreen renderer and
 * reads the pixels back. UiPainter::Paint draws the whole picture, while UiRepainter compares with
 * what it painted before and redraws what changed, so one repainter has to live through a whole
 * sequence of changes. The tests edit component fields between paints, then check single pixels,
 * whether a repaint happened, or that a repainted frame equals a wholly painted one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiRepainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/UiBox.h"

using namespace engine;

namespace {

class UiPainterTest : public ::testing::Test {
protected:
    testing_support::SceneHarness ui{200, 100};
    // Members are initialised in the order declared: the canvas must exist before the tile and the
    // label, which are placed under it, and the harness stands ahead of all three.
    GameObject& canvas = MakeCanvas();
    Image& tile = testing_support::UiBox(canvas, "Tile", {10, 10, 80, 80}).AddComponent<Image>();
    Text& label = testing_support::UiBox(canvas, "Label", {100, 10, 90, 80}).AddComponent<Text>();
    OffscreenRenderer renderer{200, 100};

    // Static because it runs while the fixture is still being built and needs none of its members.
    static GameObject& MakeCanvas() {
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        return root;
    }
};

TEST_F(UiPainterTest, DrawsImagesAndTextsWithTheirGroupsAlpha) {
    tile.color = {1, 0, 0, 1};
    label.text = "Ё";
    label.fontSize = 60;
    label.color = {0, 0, 0, 1};
    UiPainter::Paint(renderer, {1, 1, 1, 1});
    EXPECT_EQ(renderer.PixelAt(50, 50), (Pixel{255, 0, 0})) << "row 50 from the top is inside the tile";
    EXPECT_EQ(renderer.PixelAt(5, 5), (Pixel{255, 255, 255}));
    int ink = 0;
    // Counts pixels in the label's rectangle, columns 100 to 189, that are not pure white; each
    // comparison adds 0 or 1, so faint edge pixels count too.
    for (int x = 100; x < 190; ++x)
        for (int y = 10; y < 90; ++y) ink += renderer.PixelAt(x, y) != Pixel{255, 255, 255};
    EXPECT_GT(ink, 50);

    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    UiPainter::Paint(renderer, {1, 1, 1, 1});
    Pixel faded = renderer.PixelAt(50, 50);
    EXPECT_EQ(faded.r, 255);
    // Half of red over white leaves green at 255 * 0.5 = 127.5, while red stays 255 because both
    // colours have it in full.
    EXPECT_NEAR(faded.g, 128, 2);
}

TEST_F(UiPainterTest, AnOutlineRimsTheTileInsideItsRectangle) {
    tile.color = {1, 1, 1, 1};
    tile.outlineColor = {0, 0, 1, 1};
    tile.outlineWidth = 4;
    UiPainter::Paint(renderer, {1, 0, 0, 1});
    EXPECT_EQ(renderer.PixelAt(8, 50), (Pixel{255, 0, 0})) << "outside the rectangle";
    // The tile spans columns 10 to 90, so a rim of 4 covers 10 to 14 and 86 to 90. Columns 11 and
    // 88 lie in it, and 15 is already the tile's own colour.
    EXPECT_EQ(renderer.PixelAt(11, 50), (Pixel{0, 0, 255}));
    EXPECT_EQ(renderer.PixelAt(88, 50), (Pixel{0, 0, 255}));
    EXPECT_EQ(renderer.PixelAt(50, 12), (Pixel{0, 0, 255}));
    EXPECT_EQ(renderer.PixelAt(15, 50), (Pixel{255, 255, 255}));
    EXPECT_EQ(renderer.PixelAt(50, 50), (Pixel{255, 255, 255}));
}

// Every input of the picture must repaint, or the window keeps a stale frame.
TEST_F(UiPainterTest, EachInputOfThePictureRepaints) {
    label.text = "один";
    // The changes pile up, so their order matters: the type becomes Filled before the fill amount
    // and method, the outline gets a width before a colour, and the mask is added before its
    // softness is fetched. The label is hidden last, after the changes to its text.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"text", [&] { label.text = "два"; }},
        {"font size", [&] { label.fontSize = 20; }},
        {"font style", [&] { label.fontStyle = FontStyle::Bold; }},
        {"alignment", [&] { label.alignment = TextAnchor::UpperLeft; }},
        {"text colour", [&] { label.color = {1, 0, 0, 1}; }},
        {"image colour", [&] { tile.color = {0, 0, 1, 1}; }},
        {"image alpha", [&] { tile.color.Edit().a = 0.5f; }},
        {"sprite", [&] { tile.sprite = "check"; }},
        {"image type", [&] { tile.type = Image::Type::Filled; }},
        {"fill amount", [&] { tile.fillAmount = 0.5f; }},
        {"fill method", [&] { tile.fillMethod = Image::FillMethod::Vertical; }},
        {"corner radius", [&] { tile.cornerRadius = 8; }},
        {"outline width", [&] { tile.outlineWidth = 4; }},
        {"outline colour", [&] { tile.outlineColor = {0, 1, 0, 1}; }},
        {"position", [&] { tile.gameObject().GetComponent<RectTransform>()->anchoredPosition.Edit().x += 3; }},
        {"group alpha", [&] { canvas.AddComponent<CanvasGroup>().alpha = 0.5f; }},
        {"clip", [&] { canvas.AddComponent<SoftMask>(); }},
        {"clip softness", [&] { canvas.GetComponent<SoftMask>()->softness = 4; }},
        {"a graphic hidden", [&] { label.gameObject().SetActive(false); }},
    };
    UiRepainter repainter;
    // Asking has a side effect: the repainter takes the current picture as its new reference, so a
    // second call without a change answers false.
    auto repainted = [&] { return !repainter.RepaintChanges(renderer, {1, 1, 1, 1}, &UI::GraphicsInDrawOrder).empty(); };
    EXPECT_TRUE(repainted()) << "the first frame";
    EXPECT_FALSE(repainted()) << "nothing changed";
    for (const auto& [input, change] : changes) {
        change();
        EXPECT_TRUE(repainted()) << input;
    }
}

// Left out of the draw list only when it cannot touch a pixel of the screen
// inside its mask; the repainted frame stays the whole paint's all the way.
TEST_F(UiPainterTest, AGraphicSlidingOutOfItsMaskAndBackRepaintsLikeAWholePaint) {
    GameObject& window = testing_support::UiBox(canvas, "Window", {0, 0, 100, 100});
    window.AddComponent<SoftMask>().softness = 0;
    Image& slider = testing_support::UiBox(window, "Slider", {10, 20, 40, 40}).AddComponent<Image>();
    slider.color = {0, 0, 1, 1};
    Text& runOver = testing_support::UiBox(window, "RunOver", {120, 20, 10, 40}).AddComponent<Text>();
    runOver.text = "слово";
    // The mask spans 0 to 100 and the slider is 40 wide. It stays listed half a pixel past an
    // edge, at 100.5 or with its right side at -0.5, and is left out at one and a half, at 101.5
    // or -41.5.
    const struct {
        float x;
        bool listed;
    } steps[] = {{10, true}, {80, true}, {100.5f, true}, {101.5f, false}, {150, false}, {250, false},
                 {-41.5f, false}, {-40.5f, true}, {30, true}};
    OffscreenRenderer whole{200, 100};
    UiRepainter repainter;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.x);
        slider.gameObject().GetComponent<RectTransform>()->anchoredPosition.Edit().x = step.x;
        auto graphics = UI::GraphicsInDrawOrder();
        auto listed = [&](const Graphic& graphic) {
            return std::any_of(graphics.begin(), graphics.end(), [&](const auto& g) { return g.graphic == &graphic; });
        };
        EXPECT_EQ(listed(slider), step.listed);
        EXPECT_TRUE(listed(runOver)) << "a text may run over its rectangle into the mask";
        // This renderer keeps its frame from step to step, while the other is painted anew. An
        // area the repainter failed to redraw, such as where the slider stood before, would show
        // as a differing pixel.
        repainter.Repaint(renderer, {1, 1, 1, 1}, graphics);
        UiPainter::Paint(whole, {1, 1, 1, 1}, graphics);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) ASSERT_EQ(renderer.PixelAt(x, y), whole.PixelAt(x, y)) << x << "," << y;
        // Column 30 is blue exactly when the slider covers 30 to 31: at 10 it spans 10 to 50, at
        // -40.5 it ends before 0. This keeps two equal but wrong frames from passing.
        EXPECT_EQ(whole.PixelAt(30, 50) == (Pixel{0, 0, 255}), step.x <= 30 && step.x + 40 >= 31);
    }
}

}  // namespace
