/*
 * Checks where layout groups put their children and how large they make them, for rows, columns,
 * grids and a group type defined here. A test makes a group with MakeGroup, fills it with
 * AddChild, sets wishes through Element, runs a frame and compares with ExpectPlaced. The
 * fixture's groupRect ties these together: MakeGroup sets it, and AddChild and ExpectPlaced work
 * on whatever group it points to. MakeGroup therefore has to come first, and a second call
 * redirects the other two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::SceneHarness;

namespace {

RectTransform& AddRect(GameObject& parent, const std::string& name) {
    return GameObject::Create(name, parent).AddComponent<RectTransform>();
}

// A child positioned as a layout group would report it: from the group's
// left edge and down from its top edge.
struct Placed {
    // Measuring down from the top lets the expected numbers be added up in stacking order,
    // although screen y grows upwards.
    float fromLeft, fromTop, width, height;
};

// Groups sit at the lower-left corner of a 1000 × 500 screen, one pixel per unit.
class UiLayoutGroupTest : public ::testing::Test {
protected:
    // The harness member is declared before canvas and so is built first; the canvas object is
    // created in its scene.
    UiLayoutGroupTest() { canvas.AddComponent<Canvas>(); }

    template <class Group>
    Group& MakeGroup(Vector2 size) {
        RectTransform& rect = AddRect(canvas, "Group");
        // With both anchors and the pivot at zero, sizeDelta is the group's full size and its
        // corner lies on the canvas corner.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = size;
        groupRect = &rect;
        return rect.gameObject().AddComponent<Group>();
    }

    // The name comes from the child count before the new child is added, so the first one is
    // Child0. The name appears in the failure messages of ExpectPlaced.
    RectTransform& AddChild(Vector2 sizeDelta = {100, 100}) {
        RectTransform& child = AddRect(groupRect->gameObject(), "Child" + std::to_string(groupRect->gameObject().childCount()));
        child.sizeDelta = sizeDelta;
        return child;
    }

    // Finds or adds the component, so repeated calls for one child set several fields on the same
    // LayoutElement.
    static LayoutElement& Element(RectTransform& child) {
        auto* element = child.GetComponent<LayoutElement>();
        return element ? *element : child.gameObject().AddComponent<LayoutElement>();
    }

    void ExpectPlaced(const RectTransform& child, Placed expected) const {
        Rect group = UI::ScreenRect(*groupRect);
        Rect rect = UI::ScreenRect(child);
        EXPECT_NEAR(rect.x - group.x, expected.fromLeft, 1e-3) << child.gameObject().name();
        // Turns y round: the group's top edge minus the child's top edge. For a group at y 0 and
        // 100 high, a child at y 55 and 40 high is 5 from the top.
        EXPECT_NEAR(group.y + group.height - (rect.y + rect.height), expected.fromTop, 1e-3) << child.gameObject().name();
        EXPECT_NEAR(rect.width, expected.width, 1e-3) << child.gameObject().name();
        EXPECT_NEAR(rect.height, expected.height, 1e-3) << child.gameObject().name();
    }

    LogCapture log;
    SceneHarness harness{1000, 500};
    GameObject& canvas = GameObject::Create("Canvas");
    RectTransform* groupRect = nullptr;
};

struct RowCase {
    const char* name;
    TextAnchor alignment;
    bool forceExpandWidth;
    float firstFlexibleWidth;  // -1: not set
    float groupWidth;
    float expectedX[3];
    float expectedWidth[3];
    float expectedFromTop;
};

// Preferred widths 100, 50, 150 (min 20 each), preferred height 40; padding
// 10 left and right, 5 top and bottom; spacing 20; 100 high.
TEST_F(UiLayoutGroupTest, HorizontalGroupSizesChildrenFromTheirLayoutElements) {
    // At 500 wide, the children need 300, spacing 40 and padding 20, which leaves a surplus of
    // 140. Alignment shifts the row by 0, 70 or 140, so the first child starts at 10, 80 or 150.
    // Vertically, 90 remain inside the padding for a height of 40, giving 5, 30 or 55 from the
    // top. Force expand adds 140 / 3 to each width; a single flexible child takes the whole 140
    // and becomes 240 wide.
    const RowCase cases[] = {
        {"preferred widths, upper left", TextAnchor::UpperLeft, false, -1, 500, {10, 130, 200}, {100, 50, 150}, 5},
        {"preferred widths, centred", TextAnchor::MiddleCenter, false, -1, 500, {80, 200, 270}, {100, 50, 150}, 30},
        {"preferred widths, lower right", TextAnchor::LowerRight, false, -1, 500, {150, 270, 340}, {100, 50, 150}, 55},
        {"force expand shares the surplus", TextAnchor::UpperLeft, true, -1, 500,
         {10, 10 + 140 / 3.f + 120, 10 + 2 * 140 / 3.f + 190}, {100 + 140 / 3.f, 50 + 140 / 3.f, 150 + 140 / 3.f}, 5},
        {"one flexible child takes the surplus", TextAnchor::MiddleCenter, false, 1, 500, {10, 270, 340}, {240, 50, 150}, 30},
        {"too narrow: between min and preferred", TextAnchor::UpperLeft, false, -1, 200,
         {10, 50 + 80 / 3.f, 100 + 80 / 3.f}, {20 + 80 / 3.f, 30, 20 + 130 / 3.f}, 5},
    };
    // At 200 wide, 140 remain for children that want 300 and need at least 60. Each gets its
    // minimum plus the same fraction of the way to its preferred width: (140 - 60) / (300 - 60) =
    // 1/3. The first becomes 20 + 80 / 3, the second 20 + 30 / 3 = 30 and the third 20 + 130 / 3,
    // which adds up to 140.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& group = MakeGroup<HorizontalLayoutGroup>({c.groupWidth, 100});
        group.padding = {10, 10, 5, 5};
        group.spacing = 20;
        group.childAlignment = c.alignment;
        group.childForceExpandWidth = c.forceExpandWidth;
        // Keeps the children at their preferred height of 40; expanding would stretch them over
        // the free height and hide the vertical alignment.
        group.childForceExpandHeight = false;
        RectTransform* children[3];
        const float preferred[3] = {100, 50, 150};
        for (int i = 0; i < 3; ++i) {
            children[i] = &AddChild();
            Element(*children[i]).minWidth = 20;
            Element(*children[i]).preferredWidth = preferred[i];
            Element(*children[i]).preferredHeight = 40;
        }
        // Written in each case, as -1 stands for a width that is not set and leaves the child
        // inflexible.
        Element(*children[0]).flexibleWidth = c.firstFlexibleWidth;

        harness.RunFrames(1);
        for (int i = 0; i < 3; ++i) ExpectPlaced(*children[i], {c.expectedX[i], c.expectedFromTop, c.expectedWidth[i], 40});
        // Removes the group before the next case makes its own. From here until the next
        // MakeGroup, groupRect must not be used.
        Object::DestroyImmediate(groupRect->gameObject());
    }
}

TEST_F(UiLayoutGroupTest, InactiveAndIgnoredChildrenTakeNoPlace) {
    auto& group = MakeGroup<HorizontalLayoutGroup>({500, 100});
    // Otherwise the 350 left over beside the two placed children would be shared out and change
    // their widths.
    group.childForceExpandWidth = false;
    RectTransform& first = AddChild();
    Element(first).preferredWidth = 100;
    RectTransform& inactive = AddChild({70, 70});
    inactive.gameObject().SetActive(false);
    RectTransform& ignored = AddChild({30, 30});
    Element(ignored).ignoreLayout = true;
    // A wish that must have no effect: if it counted, the last child would start at 400 instead of
    // 100.
    Element(ignored).preferredWidth = 300;
    RectTransform& last = AddChild();
    Element(last).preferredWidth = 50;

    harness.RunFrames(1);
    ExpectPlaced(first, {0, 0, 100, 100});
    ExpectPlaced(last, {100, 0, 50, 100});
    // An ignored child keeps its own place: centred, at its own size.
    ExpectPlaced(ignored, {235, 35, 30, 30});
}

// Sizes not controlled: children keep their sizeDelta and are only positioned.
TEST_F(UiLayoutGroupTest, VerticalGroupStacksFromTheTopAndAlignsUncontrolledChildren) {
    auto& group = MakeGroup<VerticalLayoutGroup>({200, 300});
    group.spacing = 10;
    group.childAlignment = TextAnchor::LowerRight;
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    RectTransform& top = AddChild({50, 40});
    RectTransform& bottom = AddChild({60, 60});

    harness.RunFrames(1);
    // The stack is 40 + 10 + 60 = 110 high, so lower alignment pushes it down by 300 - 110 = 190.
    // Each child is aligned to the right by its own width: 200 - 50 = 150 and 200 - 60 = 140.
    ExpectPlaced(top, {150, 190, 50, 40});
    ExpectPlaced(bottom, {140, 240, 60, 60});

    // The same group is reconfigured in place, so this half also shows that the next frame picks
    // up changed settings.
    group.childAlignment = TextAnchor::UpperLeft;
    group.childControlWidth = group.childControlHeight = true;
    group.childForceExpandWidth = group.childForceExpandHeight = true;
    Element(top).preferredHeight = 40;
    Element(bottom).preferredHeight = 60;
    harness.RunFrames(1);
    // The surplus of 190 is split evenly, 95 each: 40 + 95 = 135 and 60 + 95 = 155. The second
    // child starts at 135 + 10 = 145, and both fill the width of 200.
    ExpectPlaced(top, {0, 0, 200, 135});
    ExpectPlaced(bottom, {0, 145, 200, 155});
}

// A group inside a group asks for what its children need, plus its padding.
TEST_F(UiLayoutGroupTest, NestedGroupsReportTheirPreferredSizeToTheGroupAbove) {
    auto& row = MakeGroup<HorizontalLayoutGroup>({500, 100});
    row.childForceExpandWidth = false;
    RectTransform& left = AddChild();
    RectTransform& right = AddChild();
    for (RectTransform* column : {&left, &right}) {
        auto& group = column->gameObject().AddComponent<VerticalLayoutGroup>();
        group.padding = {5, 5, 0, 0};
        group.childForceExpandWidth = false;  // else each column would ask for a share of the surplus
    }
    // These go through AddRect because AddChild would put them into the row itself. A column is as
    // wide as its widest child, so the left one asks for 70 + 10 = 80 and the right one for 40 +
    // 10 = 50.
    Element(AddRect(left.gameObject(), "A")).preferredWidth = 30;
    Element(AddRect(left.gameObject(), "B")).preferredWidth = 70;
    Element(AddRect(right.gameObject(), "C")).preferredWidth = 40;

    harness.RunFrames(1);
    ExpectPlaced(left, {0, 0, 80, 100});
    ExpectPlaced(right, {80, 0, 50, 100});
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    Vector2 expected[5];  // from the left, from the top
};

// Five 100 × 50 cells, spacing 10 × 5, in a group 330 wide and 400 high: three columns fit.
TEST_F(UiLayoutGroupTest, GridFillsCellsFromTheStartCornerAlongTheStartAxis) {
    using Constraint = GridLayoutGroup::Constraint;
    using Corner = GridLayoutGroup::Corner;
    using Axis = GridLayoutGroup::Axis;
    // Three columns take 3 × 100 + 2 × 10 = 320 of the 330, and a fourth would need 430. Two
    // columns of five cells form a block 210 wide and 160 high. The start corner only changes the
    // filling order inside that block, so from the lower right the first cell is at (110, 110).
    // Centring moves the block by (330 - 210) / 2 = 60 and (400 - 160) / 2 = 120.
    const GridCase cases[] = {
        {"as many columns as fit", Constraint::Flexible, Corner::UpperLeft, Axis::Horizontal, TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {220, 0}, {0, 55}, {110, 55}}},
        {"two columns", Constraint::FixedColumnCount, Corner::UpperLeft, Axis::Horizontal, TextAnchor::UpperLeft,
         {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
        {"two rows, filled down first", Constraint::FixedRowCount, Corner::UpperLeft, Axis::Vertical,
         TextAnchor::UpperLeft, {{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}}},
        {"two columns from the lower right", Constraint::FixedColumnCount, Corner::LowerRight, Axis::Horizontal,
         TextAnchor::UpperLeft, {{110, 110}, {0, 110}, {110, 55}, {0, 55}, {110, 0}}},
        {"two columns, centred", Constraint::FixedColumnCount, Corner::UpperLeft, Axis::Horizontal,
         TextAnchor::MiddleCenter, {{60, 120}, {170, 120}, {60, 175}, {170, 175}, {60, 230}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& grid = MakeGroup<GridLayoutGroup>({330, 400});
        grid.cellSize = {100, 50};
        grid.spacing = {10, 5};
        grid.constraint = c.constraint;
        // Also set for the flexible case, where it must be ignored: three columns are expected
        // there, not two.
        grid.constraintCount = 2;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.childAlignment = c.alignment;
        std::vector<RectTransform*> cells;
        // The odd size of 7 × 7 shows that cellSize decides, not the child's own sizeDelta.
        for (int i = 0; i < 5; ++i) cells.push_back(&AddChild({7, 7}));

        harness.RunFrames(1);
        for (int i = 0; i < 5; ++i) ExpectPlaced(*cells[size_t(i)], {c.expected[i].x, c.expected[i].y, 100, 50});
        Object::DestroyImmediate(groupRect->gameObject());
    }
}

// A layout of the game's own: pages side by side, each as large as the group.
class PageStrip : public LayoutGroup {
public:
    // Shared by all PageStrip objects and used without a null check, so a test must set it before
    // a frame runs one.
    static inline std::vector<std::string>* calls = nullptr;

    void CalculateLayoutInputs() override { calls->push_back("calculate " + gameObject().name()); }
    // Page number i, counted from zero, starts at i times the group's width, so pages after the
    // first lie outside the group. Axis 0 is horizontal and axis 1 vertical.
    void LayoutChildren(Vector2 size) override {
        calls->push_back("layout " + gameObject().name());
        float x = 0;
        for (RectTransform* child : rectChildren()) {
            SetChildAlongAxis(*child, 0, x, size.x);
            SetChildAlongAxis(*child, 1, 0, size.y);
            x += size.x;
        }
    }
};

TEST_F(UiLayoutGroupTest, ACustomGroupRunsEachFrameParentsFirstAfterChildrenReport) {
    std::vector<std::string> calls;
    PageStrip::calls = &calls;
    MakeGroup<PageStrip>({300, 200});
    groupRect->gameObject().SetName("Outer");
    RectTransform& first = AddChild();
    RectTransform& second = AddChild();
    second.gameObject().SetName("Inner");
    second.gameObject().AddComponent<PageStrip>();
    RectTransform& nested = AddRect(second.gameObject(), "Page");

    harness.RunFrames(1);
    // Inputs are gathered from the inside out, so that a parent can use what its children report.
    // Placing runs from the outside in, because Inner needs the size Outer gives it before it can
    // size its own page.
    EXPECT_EQ(calls, (std::vector<std::string>{"calculate Inner", "calculate Outer", "layout Outer", "layout Inner"}));
    ExpectPlaced(first, {0, 0, 300, 200});
    ExpectPlaced(second, {300, 0, 300, 200});
    // The page is 300 × 200 although Inner was created at 100 × 100, so Inner laid it out with the
    // size it had just received.
    ExpectPlaced(nested, {300, 0, 300, 200});

    // A disabled group leaves its children where they are.
    calls.clear();
    second.GetComponent<PageStrip>()->SetEnabled(false);
    harness.RunFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"calculate Outer", "layout Outer"}));
    // The list is local to this test, so the static pointer is cleared before the list goes away.
    PageStrip::calls = nullptr;
}

}  // namespace
