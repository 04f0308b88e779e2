/*
 * Checks pieces of the menu without loading a scene. The progress tests call static functions that
 * turn stored counts into a share and a share into text. The canvas test builds a small canvas by
 * hand for each screen, runs a frame so that SetCanvasBounds can act, and destroys it before the
 * next.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "game/shell/ItemLevel.h"
#include "game/shell/MainMenuController.h"
#include "game/shell/SetCanvasBounds.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ScreenShapes.h"

using namespace engine;
using namespace wordgame;

namespace {

using MenuPartsTest = testing_support::GameFixture;

TEST_F(MenuPartsTest, ProgressTextHasAtMostOneDecimal) {
    struct Case {
        float share;
        const char* text;
    };
    // One decimal at most, and none when it would be 0: 0.5 gives "50 %". The share 0.00049 is
    // 0.049 %, which rounds to 0.0 and so reads "0 %".
    for (auto [share, text] : std::vector<Case>{{0, "0 %"}, {4.f / 12, "33.3 %"}, {0.5f, "50 %"}, {2.f / 3, "66.7 %"},
                                                {0.00049f, "0 %"}, {0.999f, "99.9 %"}})
        EXPECT_EQ(ItemLevel::PercentText(share), text) << share;
}

TEST_F(MenuPartsTest, ProgressTextUsesTheDevicesDecimalSeparator) {
    World::current().systemInfo().decimalSeparator = ',';
    EXPECT_EQ(ItemLevel::PercentText(4.f / 12), "33,3 %");
    EXPECT_EQ(ItemLevel::PercentText(0.5f), "50 %");
}

TEST_F(MenuPartsTest, StoredProgressNeedsBothCounts) {
    PlayerPrefs::SetInt("numberOfWords2", 12);
    // Only the number of words is stored so far, which counts as no progress. With 4 found of 12
    // the share becomes 1/3.
    EXPECT_EQ(MainMenuController::StoredProgress(2), 0.f);
    PlayerPrefs::SetInt("openWords2", 4);
    EXPECT_FLOAT_EQ(MainMenuController::StoredProgress(2), 1.f / 3);
    EXPECT_EQ(MainMenuController::StoredProgress(7), 0.f) << "never entered";
}

TEST_F(MenuPartsTest, CanvasRescalesOnlyOnScreensTwiceAsWideAsTall) {
    struct Case {
        testing_support::ScreenShape screen;
        float referenceHeight;
    };
    // The first case pairs a wide screen with a reference height of 0, which cannot serve as a
    // divisor.
    std::vector<Case> cases = {{{2160, 1080, true}, 0}};
    for (const auto& screen : testing_support::kScreenShapes) cases.push_back({screen, 1920});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.Name() + " reference height " + std::to_string(int(c.referenceHeight)));
        world->screen().SetSize(c.screen.width, c.screen.height);
        GameObject& canvas = GameObject::Create("Canvas");
        auto& scaler = canvas.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, c.referenceHeight};
        auto& panel = GameObject::Create("Panel", canvas).AddComponent<RectTransform>();
        // An anchor that is neither 0 nor 1, so a panel stretched to the full canvas can be told
        // from one left alone.
        panel.anchorMin = {0.1f, 0.1f};
        auto& bounds = canvas.AddComponent<SetCanvasBounds>();
        bounds.panel = &panel;
        RunFrames(1);

        bool constantPixels = scaler.uiScaleMode == CanvasScaler::ScaleMode::ConstantPixelSize;
        if (!c.screen.tooWide) {
            EXPECT_FALSE(constantPixels);
            EXPECT_EQ(panel.anchorMin, (Vector2{0.1f, 0.1f}));
        } else if (c.referenceHeight > 0) {
            EXPECT_TRUE(constantPixels);
            // On a screen 1080 pixels high this is 1080 / 1920 = 0.5625.
            EXPECT_FLOAT_EQ(scaler.scaleFactor, float(c.screen.height) / c.referenceHeight);
            EXPECT_EQ(panel.anchorMin, (Vector2{0, 0}));
            EXPECT_EQ(panel.anchorMax, (Vector2{1, 1}));
        } else {
            EXPECT_FALSE(constantPixels) << "a zero reference height leaves the mode";
            EXPECT_EQ(scaler.matchWidthOrHeight, 1.f);
        }
        // Moved off the values set before, so a second stretching would show.
        panel.anchorMin = {0.2f, 0.2f};
        bounds.ResetCanvasScaler();  // the same screen again: the anchors are not touched
        EXPECT_EQ(panel.anchorMin, (Vector2{0.2f, 0.2f}));
        Object::DestroyImmediate(canvas);
    }
}

}  // namespace
