/*
 * Checks where the layout puts UI rectangles on the screen and what scale a CanvasScaler gives its
 * canvas. The fixture holds one canvas with one panel at a known place; the tests hang children on
 * it, set their anchors, pivot, offsets or scale, and compare UI::ScreenRect with rectangles
 * worked out by hand, in pixels with y counted up from the bottom. The scaler tests build their
 * own harness instead, since the screen size takes part in the result, and run frames before they
 * read the scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::SceneHarness;

namespace {

// The sides are compared one by one, so a failure names the side that is off, and with a tolerance
// because anchors and scales go through float arithmetic.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

RectTransform& AddRect(GameObject& parent, const char* name) {
    return GameObject::Create(name, parent).AddComponent<RectTransform>();
}

// A 1000 × 500 screen at one pixel per unit, with a 400 × 200 panel whose
// lower-left corner is at (100, 50).
class UiRectLayoutTest : public ::testing::Test {
protected:
    // With anchors and pivot all at the lower-left corner, anchoredPosition is that corner itself
    // and sizeDelta the plain size, so the children's expected values can be added up from (100,
    // 50).
    UiRectLayoutTest() {
        canvas.AddComponent<Canvas>();
        panel.anchorMin = panel.anchorMax = panel.pivot = {0, 0};
        panel.anchoredPosition = {100, 50};
        panel.sizeDelta = {400, 200};
    }

    // Members are built in the order they are declared: the harness has to be there before
    // GameObject::Create is called, and the canvas before the panel that hangs on it.
    LogCapture log;
    SceneHarness harness{1000, 500};
    GameObject& canvas = GameObject::Create("Canvas");
    RectTransform& panel = AddRect(canvas, "Panel");
};

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

TEST_F(UiRectLayoutTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
    // The size is the parent's span between the anchors plus sizeDelta; the pivot then sits at the
    // same fraction of that span, moved by anchoredPosition. For the last case the span is x 200
    // to 400 and y 50 to 250, so the size is 200 × 150. The pivot is the top-left corner at (200 +
    // 10, 250 - 10) = (210, 240), and the bottom is 240 - 150 = 90.
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50, 400, 200}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        {"stretched, off centre", {0, 0}, {1, 1}, {0.5f, 0.5f}, {7, -3}, {0, 0}, {107, 47, 400, 200}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 20}, {440, 220, 50, 20}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 70, 30, 40}},
        {"band across the middle", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 155, 400, 30}},
        {"partial span, top pivot", {0.25f, 0}, {0.75f, 1}, {0, 1}, {10, -10}, {0, -50}, {210, 90, 200, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rectangles of earlier cases stay in the panel. They do not disturb later ones, because
        // placement depends on the parent and not on siblings.
        RectTransform& rect = AddRect(panel.gameObject(), c.name);
        rect.anchorMin = c.anchorMin;
        rect.anchorMax = c.anchorMax;
        rect.pivot = c.pivot;
        rect.anchoredPosition = c.anchoredPosition;
        rect.sizeDelta = c.sizeDelta;
        ExpectRect(UI::ScreenRect(rect), c.expected);
    }
}

TEST_F(UiRectLayoutTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
    RectTransform& scaled = AddRect(panel.gameObject(), "Scaled");
    // Anchors and pivot keep their defaults, which centre the rectangle on the panel's middle at
    // (300, 150). Scaled to 200 × 20 about that point, it runs from (200, 140) to (400, 160).
    scaled.sizeDelta = {100, 40};
    scaled.localScale = {2, 0.5f};
    RectTransform& inner = AddRect(scaled.gameObject(), "Inner");
    inner.anchorMin = inner.anchorMax = inner.pivot = {0, 0};
    inner.anchoredPosition = {10, 10};
    inner.sizeDelta = {10, 10};

    ExpectRect(UI::ScreenRect(scaled), {200, 140, 200, 20});
    // 10 units in from the scaled parent's corner, at twice (and half) the size.
    ExpectRect(UI::ScreenRect(inner), {220, 145, 20, 5});
    // The size is in the rectangle's own units, before any scale, so it stays 10 × 10 while the
    // screen shows 20 × 5.
    EXPECT_EQ(UI::Size(inner), (Vector2{10, 10}));
}

TEST_F(UiRectLayoutTest, ObjectsWithoutARectPassTheirParentsRectOn) {
    // Plain has no RectTransform, so a child that stretches to its parent has to get the panel's
    // rectangle through it.
    GameObject& plain = GameObject::Create("Plain", panel.gameObject());
    RectTransform& stretched = AddRect(plain, "Stretched");
    stretched.StretchToParent();

    ExpectRect(UI::ScreenRect(plain), {100, 50, 400, 200});
    ExpectRect(UI::ScreenRect(stretched), {100, 50, 400, 200});
}

TEST_F(UiRectLayoutTest, ARectChangedAfterTheFrameIsLaidOutWhenAsked) {
    // The frame lays the panel out at (100, 50) first, so a rectangle kept from that frame would
    // show up in the check below.
    harness.RunFrames(1);
    panel.anchoredPosition = {0, 0};
    ExpectRect(UI::ScreenRect(panel), {0, 0, 400, 200});
}

// Inactive objects still have a rectangle, and a canvas inside a canvas is
// laid out as part of it rather than over the whole screen.
TEST_F(UiRectLayoutTest, InactiveObjectsAndNestedCanvasesAreLaidOutInTheirParent) {
    // With the panel at the origin the size tells the two outcomes apart: 400 × 200 inside the
    // panel, 1000 × 500 if the nested canvas took the whole screen.
    panel.anchoredPosition = {0, 0};
    RectTransform& hidden = AddRect(panel.gameObject(), "Hidden");
    hidden.gameObject().SetActive(false);
    hidden.StretchToParent();
    GameObject& nested = GameObject::Create("Nested", panel.gameObject());
    nested.AddComponent<Canvas>();
    nested.AddComponent<RectTransform>().StretchToParent();
    harness.RunFrames(1);
    ExpectRect(UI::ScreenRect(hidden), {0, 0, 400, 200});
    ExpectRect(UI::ScreenRect(nested), {0, 0, 400, 200});
}

// A match of 0 follows the width ratio and 1 the height ratio; Expand and Shrink pick a ratio
// without it. The expected scale is in pixels per canvas unit.
struct ScalerCase {
    const char* name;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchWidthOrHeight;
    int screenWidth, screenHeight;
    float expectedScale;
};

// Reference resolution 800 × 600; the width ratio of a 1600-pixel screen is 2.
TEST(UiCanvasScalerTest, ScaleFactorFollowsModeAndMatch) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // On 1600 × 300 the ratios are 1600 / 800 = 2 and 300 / 600 = 0.5. The blend is taken between
    // their logarithms: half way between 2 and 1 gives the square root of 2, about 1.414, where a
    // plain average would give 1.5.
    const ScalerCase cases[] = {
        {"match width", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 1600, 300, 2},
        {"match height", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, 1600, 300, 0.5f},
        {"half way between 2 and 0.5 is 1 in log space", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f,
         1600, 300, 1},
        {"half way between 2 and 1", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 1600, 600, 1.41421356f},
        {"match beyond 1 counts as 1", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 3, 1600, 300, 0.5f},
        {"expand takes the smaller ratio", Mode::ScaleWithScreenSize, Match::Expand, 0, 1600, 300, 0.5f},
        {"shrink takes the larger ratio", Mode::ScaleWithScreenSize, Match::Shrink, 0, 1600, 300, 2},
        {"constant pixel size", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 0, 1600, 300, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneHarness harness(c.screenWidth, c.screenHeight);
        GameObject& object = GameObject::Create("Canvas");
        auto& canvas = object.AddComponent<Canvas>();
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = c.mode;
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchWidthOrHeight;
        // Both settings are filled in for each case, so the table also shows that 1.5 counts only
        // at constant pixel size and the reference resolution only when scaling with the screen.
        scaler.scaleFactor = 1.5f;
        scaler.referenceResolution = {800, 600};
        RectTransform& full = AddRect(object, "Full");
        full.StretchToParent();
        RectTransform& box = AddRect(object, "Box");

        harness.RunFrames(1);
        EXPECT_NEAR(canvas.scaleFactor, c.expectedScale, 1e-5);
        // A stretched child measures the canvas in units: at scale 2 a 1600 × 300 screen is 800 ×
        // 150 units, and its screen rectangle is back at 1600 × 300.
        Vector2 size = UI::Size(full);
        EXPECT_NEAR(size.x, float(c.screenWidth) / c.expectedScale, 1e-2);
        EXPECT_NEAR(size.y, float(c.screenHeight) / c.expectedScale, 1e-2);
        ExpectRect(UI::ScreenRect(full), {0, 0, float(c.screenWidth), float(c.screenHeight)});
        // The box keeps its default width of 100 units, so its width on the screen is 100 times
        // the scale.
        EXPECT_NEAR(UI::ScreenRect(box).width, 100 * c.expectedScale, 1e-3);
    }
}

TEST(UiCanvasScalerTest, AnUnusableScaleIsReportedOnceAndLaysOutAtOne) {
    LogCapture log;
    // The warning has to name the canvas by its full path, which is why it hangs under a root
    // object here.
    log.Expect(LogLevel::Warning, "Root/Canvas");
    SceneHarness harness(1000, 500);
    GameObject& object = GameObject::Create("Canvas", GameObject::Create("Root"));
    auto& canvas = object.AddComponent<Canvas>();
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // With the match at 1 only the height ratio counts, and 500 / 0 gives no finite scale.
    scaler.referenceResolution = {1080, 0};
    scaler.matchWidthOrHeight = 1;
    RectTransform& box = AddRect(object, "Box");

    // Three frames meet the same bad setting, yet one warning is logged. The scale falls back to
    // 1, so the 100-unit box is 100 pixels wide.
    harness.RunFrames(3);
    EXPECT_EQ(canvas.scaleFactor, 1);
    EXPECT_EQ(UI::ScreenRect(box).width, 100);
    EXPECT_EQ(log.Count(LogLevel::Warning, "scale factor"), 1);
}

}  // namespace
