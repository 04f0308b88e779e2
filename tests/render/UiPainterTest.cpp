#include <gtest/gtest.h>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/UiBox.h"

using namespace engine;

namespace {

class UiPainterTest : public ::testing::Test {
protected:
    testing_support::SceneHarness ui{200, 100};
    GameObject& canvas = MakeCanvas();
    Image& tile = testing_support::UiBox(canvas, "Tile", {10, 10, 80, 80}).AddComponent<Image>();
    Text& label = testing_support::UiBox(canvas, "Label", {100, 10, 90, 80}).AddComponent<Text>();
    OffscreenRenderer renderer{200, 100};

    static GameObject& MakeCanvas() {
        GameObject& root = GameObject::Create("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        return root;
    }
    uint64_t Signature() { return UiPainter::Signature(UI::GraphicsInDrawOrder()); }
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
    for (int x = 100; x < 190; ++x)
        for (int y = 10; y < 90; ++y) ink += renderer.PixelAt(x, y) != Pixel{255, 255, 255};
    EXPECT_GT(ink, 50);

    canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
    UiPainter::Paint(renderer, {1, 1, 1, 1});
    Pixel faded = renderer.PixelAt(50, 50);
    EXPECT_EQ(faded.r, 255);
    EXPECT_NEAR(faded.g, 128, 2);
}

TEST_F(UiPainterTest, SignatureChangesExactlyWhenTheFrameWould) {
    label.text = "один";
    uint64_t first = Signature();
    EXPECT_EQ(Signature(), first) << "nothing changed";
    label.text = "два";
    EXPECT_NE(Signature(), first);
    uint64_t second = Signature();
    tile.fillAmount = 0.5f;
    tile.type = Image::Type::Filled;
    EXPECT_NE(Signature(), second);
    uint64_t third = Signature();
    tile.gameObject().GetComponent<RectTransform>()->anchoredPosition.x += 3;
    EXPECT_NE(Signature(), third);
}

}  // namespace
