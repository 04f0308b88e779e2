/*
 * Checks which object a pointer reaches and what that object then receives. The first tests query
 * the UI directly for hits, clip rectangles and group opacity. The later ones send taps, drags and
 * raw touches through the harness, and recorder components write the events that arrive into one
 * list in order. An event starts at the hit object and goes up its parents to the nearest enabled
 * handler, so the expected lists name the handler, not the object touched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/UiBox.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::SceneHarness;

namespace {

// Makes a box without an image, which can mask or group its children but is no raycast target
// itself. Rectangles are given relative to the parent.
GameObject& Box(GameObject& parent, const std::string& name, Rect r) { return testing_support::UiBox(parent, name, r); }

GameObject& ImageBox(GameObject& parent, const std::string& name, Rect r) {
    return testing_support::UiBox(parent, name, r, true);
}

GameObject& MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject& object = GameObject::Create(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
}

// Turns a missed raycast into a readable name, so hits and misses fit into the same table.
std::string NameOf(GameObject* object) { return object ? object->name() : "nothing"; }

class UiPointerRoutingTest : public ::testing::Test {
protected:
    LogCapture log;
    SceneHarness harness{1000, 500};
};

struct HitCase {
    Vector2 point;
    const char* expected;
    const char* why;
};

TEST_F(UiPointerRoutingTest, TheTopmostEligibleRaycastTargetIsHit) {
    GameObject& front = MakeCanvas("Front", 1);
    ImageBox(front, "High", {0, 0, 100, 100});
    GameObject& back = MakeCanvas("Back", 0);
    // Reaches beyond the 1000 × 500 screen on all sides. It is the fallback for skipped objects,
    // and it contains (-5, 10), so the miss there comes from the screen's edge and not from a lack
    // of targets.
    ImageBox(back, "Base", {-100, -100, 1200, 700});
    ImageBox(back, "Low", {0, 0, 200, 200});
    ImageBox(back, "Later", {150, 150, 100, 100});
    // Child starts at 300 + 50 = 350 and overlaps the right half of Parent, so x 375 lies in both
    // and x 320 in Parent alone.
    ImageBox(ImageBox(back, "Parent", {300, 0, 100, 100}), "Child", {50, 0, 100, 100});
    ImageBox(back, "Hidden", {500, 0, 100, 100}).SetActive(false);
    ImageBox(back, "NoTarget", {600, 0, 100, 100}).GetComponent<Image>()->raycastTarget = false;
    ImageBox(back, "DisabledImage", {700, 0, 100, 100}).GetComponent<Image>()->SetEnabled(false);
    GameObject& passThrough = ImageBox(back, "PassThrough", {800, 0, 100, 100});
    passThrough.AddComponent<CanvasGroup>().blocksRaycasts = false;
    ImageBox(passThrough, "PassChild", {0, 0, 100, 100});
    GameObject& mask = Box(back, "Mask", {0, 300, 200, 100});
    mask.AddComponent<SoftMask>();
    // Covers x 100 to 300 while its mask ends at 200: x 150 is visible, and x 250 is inside the
    // image but clipped away.
    ImageBox(mask, "Masked", {100, 0, 200, 100});
    GameObject& offMask = Box(back, "OffMask", {400, 300, 100, 100});
    offMask.AddComponent<SoftMask>().SetEnabled(false);
    // Covers x 450 to 550 while its mask box ends at 500, so a hit at 520 is possible only if the
    // disabled mask is ignored.
    ImageBox(offMask, "Unmasked", {50, 0, 100, 100});
    GameObject& popup = ImageBox(back, "Popup", {600, 300, 100, 100});
    popup.AddComponent<Canvas>().sortingOrder = 5;
    // Popup lies under the Back canvas, whose order is 0. With its own sorting it gets order 5 and
    // beats UnderPopup on Front, whose order is 1.
    popup.GetComponent<Canvas>()->overrideSorting = true;
    ImageBox(front, "UnderPopup", {600, 300, 100, 100});

    const HitCase cases[] = {
        {{50, 50}, "High", "a higher sorting order beats a later canvas"},
        {{175, 175}, "Later", "a later sibling draws on top"},
        {{120, 120}, "Low", "only what contains the point"},
        {{375, 50}, "Child", "a child draws over its parent"},
        {{320, 50}, "Parent", "the parent where the child is not"},
        {{550, 50}, "Base", "inactive objects are skipped"},
        {{650, 50}, "Base", "graphics that are no raycast target are skipped"},
        {{750, 50}, "Base", "disabled graphics are skipped"},
        {{850, 50}, "Base", "a group that lets pointers through hides its subtree"},
        {{150, 350}, "Masked", "inside the mask"},
        {{250, 350}, "Base", "outside the mask, though inside the child"},
        {{520, 350}, "Unmasked", "a disabled mask clips nothing"},
        {{650, 350}, "Popup", "a nested canvas can sort above other canvases"},
        {{-5, 10}, "nothing", "off the screen"},
    };
    for (const auto& c : cases) EXPECT_EQ(NameOf(UI::RaycastAt(c.point)), c.expected) << c.why;
}

TEST_F(UiPointerRoutingTest, ClipRectsIntersectTheEnabledMasksAbove) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& outer = Box(canvas, "Outer", {0, 0, 200, 200});
    outer.AddComponent<SoftMask>();
    GameObject& inner = Box(outer, "Inner", {100, 100, 200, 200});
    inner.AddComponent<SoftMask>();
    GameObject& off = Box(inner, "Off", {0, 0, 10, 10});
    off.AddComponent<SoftMask>().SetEnabled(false);
    GameObject& leaf = Box(off, "Leaf", {0, 0, 10, 10});

    // A mask clips what is below it, not its own object, and nothing above Outer has a mask, so
    // there is no clip rectangle at all.
    EXPECT_FALSE(UI::ClipRectOf(outer).has_value());
    EXPECT_EQ(UI::ClipRectOf(inner), (Rect{0, 0, 200, 200}));
    // Outer covers 0 to 200 and Inner 100 to 300 on both axes, which leaves 100 to 200. Counting
    // the disabled 10 × 10 mask would shrink this further.
    EXPECT_EQ(UI::ClipRectOf(leaf), (Rect{100, 100, 100, 100}));
}

TEST_F(UiPointerRoutingTest, CanvasGroupAlphaMultipliesDownTheTree) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& outer = ImageBox(canvas, "Outer", {0, 0, 100, 100});
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& off = Box(outer, "Off", {0, 0, 100, 100});
    // An alpha of 0 would make everything below vanish if the disabled group still counted.
    off.AddComponent<CanvasGroup>().alpha = 0;
    off.GetComponent<CanvasGroup>()->SetEnabled(false);
    GameObject& inner = ImageBox(off, "Inner", {0, 0, 100, 100});
    inner.AddComponent<CanvasGroup>().alpha = 0.4f;

    // The product of the enabled groups from the object upwards, its own included: 0.4 × 0.5 =
    // 0.2.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(inner), 0.2f);
    auto drawn = UI::GraphicsInDrawOrder();
    // Only Outer and Inner have images. The count is asserted first because the lines below index
    // into the list.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(&drawn[0].graphic->gameObject(), &outer);
    EXPECT_FLOAT_EQ(drawn[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(drawn[1].alpha, 0.2f);
}

// Writes what reaches it into a shared list, as "<object> <event>".
class PressRecorder : public Component, public PointerHandler {
public:
    // Used without a null check; the fixture sets it before any event can arrive.
    static inline std::vector<std::string>* events = nullptr;
    void OnPointerDown(const PointerEventData&) override { Record("down"); }
    void OnPointerUp(const PointerEventData&) override { Record("up"); }
    void OnPointerClick(const PointerEventData&) override { Record("click"); }

private:
    void Record(const char* event) { events->push_back(gameObject().name() + " " + event); }
};

class DragRecorder : public Component, public DragHandler {
public:
    static inline std::vector<std::string>* events = nullptr;
    // A copy of the event that began the latest drag, kept so that a test can look at it once the
    // gesture is over.
    PointerEventData lastBegin;
    void OnBeginDrag(const PointerEventData& data) override {
        lastBegin = data;
        Record("begin");
    }
    void OnDrag(const PointerEventData&) override { Record("drag"); }
    void OnEndDrag(const PointerEventData&) override { Record("end"); }

private:
    void Record(const char* event) { events->push_back(gameObject().name() + " " + event); }
};

using Events = std::vector<std::string>;

// A list (which drags) holding an item (which presses) and a button.
class UiPointerHandlerTest : public UiPointerRoutingTest {
protected:
    // Both recorders write into the same list, so the order between presses and drags can be
    // checked too.
    UiPointerHandlerTest() {
        PressRecorder::events = DragRecorder::events = &events;
        list.AddComponent<DragRecorder>();
        item.AddComponent<PressRecorder>();
        button.onClick.Add([this] { ++presses; });
    }
    // The events list is destroyed before the harness in the base class, so the static pointers
    // are cleared first and never point to a dead list.
    ~UiPointerHandlerTest() override { PressRecorder::events = DragRecorder::events = nullptr; }

    Events events;
    int presses = 0;
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& list = ImageBox(canvas, "List", {0, 0, 600, 300});
    GameObject& item = ImageBox(list, "Item", {0, 0, 200, 200});
    // Has no handler of its own, so a press on it must go up to Item.
    GameObject& label = ImageBox(item, "Label", {50, 50, 100, 100});
    Button& button = ImageBox(list, "Button", {300, 0, 200, 200}).AddComponent<Button>();
};

TEST_F(UiPointerHandlerTest, ATapClicksTheNearestHandlerAboveTheHitObject) {
    harness.Tap(label);
    EXPECT_EQ(events, (Events{"Item down", "Item up", "Item click"}));
    harness.Tap(button.gameObject());
    EXPECT_EQ(presses, 1);
    // Still the three events from the first tap: the button handled its tap itself, and neither
    // recorder saw it.
    EXPECT_EQ(events.size(), 3u);
}

struct MoveCase {
    const char* name;
    Vector2 to;
    int steps;
    bool listDrags;
    Events expected;
};

TEST_F(UiPointerHandlerTest, MovingTheDragThresholdTurnsAClickIntoADrag) {
    // Steps of 5 pixels place the threshold above 5 and at most 10. Once a drag begins, the click
    // is lost, and the drag ends before the pressed item gets its up. Without a drag handler, 90
    // pixels still make a click, because (190, 100) is inside Item. At (400, 100) the pointer has
    // left Item, which gets its up but no click.
    const MoveCase cases[] = {
        {"short of the threshold", {105, 100}, 1, true, {"Item down", "Item up", "Item click"}},
        {"past the threshold", {115, 100}, 3, true,
         {"Item down", "List begin", "List drag", "List drag", "List end", "Item up"}},
        {"far, with nothing to drag", {190, 100}, 3, false, {"Item down", "Item up", "Item click"}},
        {"released off the handler", {400, 100}, 3, false, {"Item down", "Item up"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Set in each case because the list is shared, and a recorder switched off would stay off
        // for the cases after it.
        list.GetComponent<DragRecorder>()->SetEnabled(c.listDrags);
        harness.Drag({100, 100}, c.to, c.steps);
        EXPECT_EQ(events, c.expected);
    }
    // The drag began at the second 5-pixel step.
    const PointerEventData& begin = list.GetComponent<DragRecorder>()->lastBegin;
    EXPECT_EQ(begin.pressPosition, (Vector2{100, 100}));
    EXPECT_EQ(begin.position, (Vector2{110, 100}));
    EXPECT_EQ(begin.delta, (Vector2{5, 0}));
    EXPECT_EQ(begin.pointerId, 0);
}

TEST_F(UiPointerHandlerTest, AButtonThatCannotBeOperatedIgnoresClicks) {
    button.interactable = false;
    harness.Tap(button.gameObject());
    // Switched back on so that only the group can be what blocks the second tap.
    button.interactable = true;
    list.AddComponent<CanvasGroup>().interactable = false;
    harness.Tap(button.gameObject());
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(presses, 0);
    // Neither passes the click on to a handler above.
    EXPECT_TRUE(events.empty());

    list.GetComponent<CanvasGroup>()->interactable = true;
    harness.Tap(button.gameObject());
    EXPECT_EQ(presses, 1);
}

TEST_F(UiPointerHandlerTest, AToggleFlipsOnAClickWhileInteractable) {
    auto& toggle = ImageBox(canvas, "Toggle", {700, 0, 100, 100}).AddComponent<Toggle>();
    harness.Tap(toggle.gameObject());
    EXPECT_TRUE(toggle.isOn());
    toggle.interactable = false;
    harness.Tap(toggle.gameObject());
    // Another flip would have turned the toggle off, so still being on shows that the tap was
    // ignored.
    EXPECT_TRUE(toggle.isOn());
}

// A disabled component is no handler: the press goes on up to the next one.
TEST_F(UiPointerHandlerTest, ADisabledButtonLetsTheClickGoToTheHandlerAbove) {
    GameObject& row = Box(canvas, "Row", {0, 300, 600, 200});
    row.AddComponent<PressRecorder>();
    Button& inner = ImageBox(row, "Inner", {0, 0, 100, 100}).AddComponent<Button>();
    inner.onClick.Add([this] { ++presses; });
    // Only the Button is disabled. Its image remains a raycast target, so the tap still hits Inner
    // and has to find its handler further up.
    inner.SetEnabled(false);

    harness.Tap(inner.gameObject());
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(events, (Events{"Row down", "Row up", "Row click"}));
}

TEST_F(UiPointerHandlerTest, AHandlerDestroyedWhilePressedGetsNothingMore) {
    harness.world().input().InjectTouchDown(0, {100, 100});
    // The injected touch is delivered when a frame runs, so this makes Item the pressed handler
    // before it is destroyed.
    harness.RunFrames(1);
    Object::DestroyImmediate(item);
    // The same point now lies over List, which must not receive the rest of a press it did not
    // start.
    harness.world().input().InjectTouchUp(0, {100, 100});
    harness.RunFrames(1);
    EXPECT_EQ(events, (Events{"Item down"}));
}

}  // namespace
