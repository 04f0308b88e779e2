/*
 * Checks how a ScrollRect turns finger drags and positions set from code into content movement and
 * onValueChanged calls. Build makes a scroll view with a ValueLog on the same object, which
 * records the x of each raised position; the tests compare that list with the position and with
 * the content's left edge on the screen. Build has to run before a test touches content or log.
 * Positions run from 0 to 1 over the range, which is the content width less the viewport's 400.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UI.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::SceneHarness;

namespace {

using Values = std::vector<float>;

class ValueLog : public Component {
public:
    Values values;
    bool disableOnFirstValue = false;

    void OnValue(Vector2 position) {
        // The value is stored first, so a size of 1 marks the first call. The view is then
        // disabled from inside its own event, in the middle of a drag.
        values.push_back(position.x);
        // As a page animation does: it takes over from the finger.
        if (disableOnFirstValue && values.size() == 1) GetComponent<ScrollRect>()->SetEnabled(false);
    }
};

RectTransform& AddRect(GameObject& parent, const std::string& name) {
    return GameObject::Create(name, parent).AddComponent<RectTransform>();
}

// A 400 × 200 scroll view with its lower-left corner at (100, 100); its content
// runs from the viewport's left edge, as wide as asked.
class UiScrollRectTest : public ::testing::Test {
protected:
    UiScrollRectTest() { canvas.AddComponent<Canvas>(); }

    // Points content and log at the view just built, so a second call leaves an earlier view
    // without them.
    ScrollRect& Build(float contentWidth) {
        RectTransform& frame = AddRect(canvas, "Scroll");
        frame.anchorMin = frame.anchorMax = frame.pivot = {0, 0};
        frame.anchoredPosition = {100, 100};
        frame.sizeDelta = {400, 200};
        frame.gameObject().AddComponent<Image>();
        RectTransform& viewport = AddRect(frame.gameObject(), "Viewport");
        viewport.StretchToParent();
        viewport.gameObject().AddComponent<SoftMask>();
        content = &AddRect(viewport.gameObject(), "Content");
        // Both anchors lie on the viewport's left edge and span its full height, so sizeDelta
        // holds the whole width and adds nothing to the height.
        content->anchorMin = {0, 0};
        content->anchorMax = {0, 1};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {contentWidth, 0};
        auto& scroll = frame.gameObject().AddComponent<ScrollRect>();
        scroll.viewport = &viewport;
        scroll.content = content;
        // On the same object as the ScrollRect, because OnValue looks it up with GetComponent.
        log = &frame.gameObject().AddComponent<ValueLog>();
        scroll.onValueChanged.Add(log, &ValueLog::OnValue);
        return scroll;
    }

    // 100 when unscrolled, and less by the distance scrolled.
    float contentLeft() const { return UI::ScreenRect(*content).x; }

    LogCapture logCapture;
    SceneHarness harness{1000, 500};
    GameObject& canvas = GameObject::Create("Canvas");
    // Null until Build has run, and no longer valid once the view is destroyed.
    RectTransform* content = nullptr;
    ValueLog* log = nullptr;
};

struct DragCase {
    const char* name;
    float contentWidth;
    float fromX, toX;
    Values expectedValues;
    float expectedContentLeft;
};

// Four equal steps of the finger; the content follows it, clamped to its ends.
TEST_F(UiScrollRectTest, AHorizontalDragMovesTheContentAndRaisesTheNewPosition) {
    // Content of 1200 has a range of 800, so each 50-pixel step adds 50 / 800 = 0.0625. Content of
    // 600 has a range of 200: steps of 75 give 0.375, 0.75 and 1.125, which is cut to 1. The
    // fourth step changes nothing and so raises nothing.
    const DragCase cases[] = {
        {"a quarter of the range", 1200, 400, 200, {0.0625f, 0.125f, 0.1875f, 0.25f}, -100},
        {"past the right end", 600, 450, 150, {0.375f, 0.75f, 1}, -100},
        {"past the left end", 1200, 200, 400, {}, 100},
        {"content narrower than the viewport", 300, 450, 150, {}, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollRect& scroll = Build(c.contentWidth);
        harness.Drag({c.fromX, 200}, {c.toX, 200}, 4);
        EXPECT_EQ(log->values, c.expectedValues);
        EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), c.expectedValues.empty() ? 0 : c.expectedValues.back());
        EXPECT_FLOAT_EQ(contentLeft(), c.expectedContentLeft);
        EXPECT_FALSE(scroll.isDragging());
        // The next case builds its view in the same place, so this one has to be gone before the
        // next drag.
        Object::DestroyImmediate(scroll.gameObject());
    }
}

TEST_F(UiScrollRectTest, ADisabledScrollViewTakesNoDragAndRaisesNothingButItsContentFollows) {
    ScrollRect& scroll = Build(1200);
    scroll.SetEnabled(false);
    harness.Drag({400, 200}, {200, 200}, 4);
    EXPECT_EQ(scroll.horizontalNormalizedPosition(), 0);
    EXPECT_EQ(contentLeft(), 100);

    // Moved from code, as a page animation does.
    scroll.SetHorizontalNormalizedPosition(0.5f);
    // Half of the 800-pixel range is 400, so the left edge goes from 100 to -300 although the view
    // is disabled.
    EXPECT_EQ(contentLeft(), -300);
    // Enabling the view again does not raise the change it kept quiet about.
    scroll.SetEnabled(true);
    EXPECT_TRUE(log->values.empty());
}

TEST_F(UiScrollRectTest, DisablingDuringADragStopsItFollowingUntilTheNextPress) {
    ScrollRect& scroll = Build(1200);
    log->disableOnFirstValue = true;
    // The touch is sent step by step because the view has to be enabled again while the finger is
    // still down.
    auto& input = harness.world().input();
    input.InjectTouchDown(0, {400, 200});
    harness.RunFrames(1);
    // This step raises 0.0625, and the listener disables the view. The move to 300 then finds it
    // disabled, and the move to 250 comes after it is enabled again but belongs to a drag that has
    // ended.
    input.InjectTouchMove(0, {350, 200});
    harness.RunFrames(1);
    input.InjectTouchMove(0, {300, 200});
    harness.RunFrames(1);
    scroll.SetEnabled(true);
    input.InjectTouchMove(0, {250, 200});
    harness.RunFrames(1);
    input.InjectTouchUp(0, {250, 200});
    harness.RunFrames(1);
    EXPECT_EQ(log->values, (Values{0.0625f}));
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.0625f);

    // A new press drags again: 100 pixels in one step add 0.125 to the 0.0625 it had stopped at.
    harness.Drag({400, 200}, {300, 200}, 1);
    EXPECT_EQ(log->values, (Values{0.0625f, 0.1875f}));
}

TEST_F(UiScrollRectTest, APositionSetFromCodeIsClampedAndRaisedWhileEnabledAndActive) {
    ScrollRect& scroll = Build(1200);
    scroll.SetHorizontalNormalizedPosition(0.5f);
    // Setting the position it already has raises nothing, and 1.5 is cut to 1, so three calls
    // leave two values.
    scroll.SetHorizontalNormalizedPosition(0.5f);
    scroll.SetHorizontalNormalizedPosition(1.5f);
    EXPECT_EQ(log->values, (Values{0.5f, 1}));
    EXPECT_EQ(contentLeft(), -700);

    scroll.gameObject().SetActive(false);
    scroll.SetHorizontalNormalizedPosition(0.25f);
    // An inactive view takes the new position but does not raise it.
    EXPECT_EQ(log->values.size(), 2u);
    EXPECT_EQ(scroll.horizontalNormalizedPosition(), 0.25f);
}

// The menu's level grid: buttons on pages that scroll.
TEST_F(UiScrollRectTest, AButtonInTheContentClicksOnATapButNotWhenTheDragStartsOnIt) {
    ScrollRect& scroll = Build(1200);
    int presses = 0;
    // The first button is centred at x 200 on the screen while the content is unscrolled; the
    // second lies 400 further right, which is half the range.
    for (float x : {50.0f, 450.0f}) {
        RectTransform& rect = AddRect(content->gameObject(), "Button" + std::to_string(int(x)));
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = {x, 50};
        rect.gameObject().AddComponent<Image>();
        rect.gameObject().AddComponent<Button>().onClick.Add([&presses] { ++presses; });
    }

    // Starts on the first button and moves 100 pixels, so it counts as a scroll of 100 / 800 =
    // 0.125 and not as a press.
    harness.Drag({200, 200}, {100, 200}, 2);
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.125f);

    // Scrolled by 400, the second button stands where the first one was, so the raycast at (200,
    // 200) below must follow the content.
    scroll.SetHorizontalNormalizedPosition(0.5f);
    harness.Tap(*harness.Find("Canvas/Scroll/Viewport/Content/Button450"));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(UI::RaycastAt({200, 200}), harness.Find("Button450"));
}

}  // namespace
