/*
 * Checks that the UI's answers right after a scene change match those it gives once everything is
 * worked out again: rectangles in the first test, raycast hits in the second. Both tests build a
 * small scene, run one frame, query it, apply one change and query again with no frame in between.
 * They then call UiVersion::Changed() and query a last time; the last two answers must agree. Each
 * case builds its own harness and scene, so no change carries over into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/UiVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::SceneHarness;

namespace {

// The size goes into sizeDelta, which equals the real size only while the anchors coincide;
// stretching the rectangle or putting it under a layout group that controls sizes overrides it.
RectTransform& AddRect(GameObject& parent, const char* name, Vector2 size = {100, 100}) {
    auto& rect = GameObject::Create(name, parent).AddComponent<RectTransform>();
    rect.sizeDelta = size;
    return rect;
}

// A 1000 × 500 screen holding a panel with a box and a plain object, a row
// of three elements (one a column of two), a grid of four cells and a scroll
// view whose content is three times its width.
struct Tree {
    // The member initialisers below have already built the canvas and its main rectangles when
    // this body runs, so it only configures them and hangs groups and leaves on them.
    Tree() {
        canvas.AddComponent<Canvas>();
        scaler.scaleFactor = 1;
        panel.anchorMin = panel.anchorMax = panel.pivot = Vector2{0, 0};
        panel.anchoredPosition = {20, 20};
        // Plain gets no RectTransform, so UnderPlain is a rectangle whose direct parent is not
        // one. A later case adds the missing RectTransform and so slips a new rectangle in
        // between.
        GameObject::Create("Plain", panel.gameObject());
        AddRect(*panel.gameObject().FindChild("Plain"), "UnderPlain").StretchToParent();
        row.gameObject().AddComponent<HorizontalLayoutGroup>().spacing = 5;
        for (const char* name : {"A", "B", "C"})
            AddRect(row.gameObject(), name).gameObject().AddComponent<LayoutElement>().preferredWidth = 60;
        // C is an element of the row and a group of its own, so a change to C1 or C2 has to be
        // noticed through two levels of layout.
        GameObject& column = *row.gameObject().FindChild("C");
        column.AddComponent<VerticalLayoutGroup>();
        AddRect(column, "C1");
        AddRect(column, "C2");
        auto& grid = gridRect.gameObject().AddComponent<GridLayoutGroup>();
        grid.cellSize = Vector2{40, 30};
        for (const char* name : {"G1", "G2", "G3", "G4"}) AddRect(gridRect.gameObject(), name);
        scrollRect.anchoredPosition = {200, -150};
        auto& viewport = AddRect(scrollRect.gameObject(), "Viewport");
        viewport.StretchToParent();
        auto& content = AddRect(viewport.gameObject(), "Content");
        content.StretchToParent();
        // Done after StretchToParent, which sets the anchors itself. Anchors from 0 to 3 across a
        // 300 wide viewport make the content 900 wide and leave 600 to scroll.
        content.anchorMax = Vector2{3, 1};
        AddRect(content.gameObject(), "Item");
        scroll.viewport = &viewport;
        scroll.content = &content;
    }

    // Neither lookup is checked for null: the name must exist in the current scene and its object
    // must carry a T.
    template <class T>
    T& Get(const char* name) {
        return *GameObject::Find(name)->GetComponent<T>();
    }

    // Members are initialised in declaration order, and the later ones use the earlier ones: box
    // needs panel, scroll needs scrollRect. Reordering them would read unset references.
    GameObject& canvas = GameObject::Create("Canvas");
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    RectTransform& panel = AddRect(canvas, "Panel", {300, 200});
    RectTransform& box = AddRect(panel.gameObject(), "Box", {50, 50});
    RectTransform& row = AddRect(canvas, "Row", {400, 80});
    RectTransform& gridRect = AddRect(canvas, "Grid", {200, 200});
    RectTransform& scrollRect = AddRect(canvas, "Scroll", {300, 100});
    ScrollRect& scroll = scrollRect.gameObject().AddComponent<ScrollRect>();
};

// Keeps the screen rectangle and the size side by side, so that a stale value in either one makes
// the comparison fail.
struct Laid {
    Rect screen;
    Vector2 size;
};

// Every rectangle of the tree, inactive ones too, as the UI answers now.
std::vector<Laid> Answers() {
    std::vector<Laid> answers;
    // Since inactive rectangles stay in the list, deactivating a child keeps the count, and the
    // difference must come from rectangles that moved or changed size.
    for (RectTransform* rect : Object::FindObjectsOfType<RectTransform>(true))
        answers.push_back({UI::ScreenRect(*rect), UI::Size(*rect)});
    return answers;
}

// The length check guards the indexing of b and makes an added or removed rectangle count as a
// difference. Entries are paired by index, so both lists must come from the same search order.
bool Same(const std::vector<Laid>& a, const std::vector<Laid>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].screen != b[i].screen || a[i].size != b[i].size) return false;
    return true;
}

// The change gets the harness as well as the tree because the screen size belongs to the harness's
// world.
struct ChangeCase {
    const char* name;
    std::function<void(Tree&, SceneHarness&)> change;
};

// Each change made after a frame's layout: the rectangles the UI answers
// right after it are those of a layout made from scratch.
TEST(UiLayoutCacheTest, AnswersAfterAChangeAreThoseOfAFullPass) {
    const ChangeCase cases[] = {
        {"a rectangle moves",
         [](Tree& t, SceneHarness&) {
             // Only the panel's own field changes, yet Box below it must answer a new screen
             // rectangle too.
             t.panel.anchoredPosition = {0, 0};
         }},
        {"one coordinate of a size", [](Tree& t, SceneHarness&) { t.box.sizeDelta.Edit().x = 80; }},
        {"a scale",
         [](Tree& t, SceneHarness&) {
             t.panel.localScale = {2, 1};
         }},
        {"anchors stretched", [](Tree& t, SceneHarness&) { t.box.StretchToParent(); }},
        {"a row's child deactivated",
         [](Tree& t, SceneHarness&) { t.Get<RectTransform>("A").gameObject().SetActive(false); }},
        {"a column's child deactivated",
         [](Tree& t, SceneHarness&) { t.Get<RectTransform>("C1").gameObject().SetActive(false); }},
        {"a group added", [](Tree& t, SceneHarness&) { t.panel.gameObject().AddComponent<HorizontalLayoutGroup>(); }},
        {"a preferred width", [](Tree& t, SceneHarness&) { t.Get<LayoutElement>("B").preferredWidth = 150; }},
        {"an element ignores layout", [](Tree& t, SceneHarness&) { t.Get<LayoutElement>("A").ignoreLayout = true; }},
        {"a group's spacing",
         [](Tree& t, SceneHarness&) { t.row.GetComponent<HorizontalLayoutGroup>()->spacing = 20; }},
        {"a group's padding",
         [](Tree& t, SceneHarness&) {
             t.row.GetComponent<HorizontalLayoutGroup>()->padding = {10, 0, 5, 0};
         }},
        {"a group's alignment",
         [](Tree& t, SceneHarness&) {
             t.gridRect.GetComponent<GridLayoutGroup>()->childAlignment = TextAnchor::LowerRight;
         }},
        {"a grid's cell size",
         [](Tree& t, SceneHarness&) {
             t.gridRect.GetComponent<GridLayoutGroup>()->cellSize = Vector2{90, 20};
         }},
        {"a cell added", [](Tree& t, SceneHarness&) { AddRect(t.gridRect.gameObject(), "G5"); }},
        {"a cell destroyed",
         [](Tree& t, SceneHarness&) { Object::DestroyImmediate(t.Get<RectTransform>("G1").gameObject()); }},
        {"a rectangle moved to another parent",
         [](Tree& t, SceneHarness&) { t.box.gameObject().SetParent(&t.gridRect.gameObject()); }},
        {"a rectangle added to a plain object",
         [](Tree&, SceneHarness&) {
             GameObject::Find("Plain")->AddComponent<RectTransform>().sizeDelta = {10, 10};
         }},
        {"a rectangle removed", [](Tree& t, SceneHarness&) { Object::DestroyImmediate(t.box); }},
        {"scrolled", [](Tree& t, SceneHarness&) { t.scroll.SetHorizontalNormalizedPosition(1); }},
        {"the canvas scale", [](Tree& t, SceneHarness&) { t.scaler.scaleFactor = 2; }},
        {"the screen size", [](Tree&, SceneHarness& h) { h.world().screen().SetSize(800, 400); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SceneHarness harness{1000, 500};
        Tree tree;
        harness.RunFrames(1);
        // This query comes before the change, so there are earlier answers that could wrongly be
        // given again.
        std::vector<Laid> before = Answers();
        c.change(tree, harness);
        // Must be read before UiVersion::Changed(); afterwards it would no longer show whether the
        // change itself was noticed.
        std::vector<Laid> answered = Answers();
        UiVersion::Changed();
        std::vector<Laid> full = Answers();
        EXPECT_TRUE(Same(answered, full));
        // Guards the case itself: if the change had no effect, stale answers would equal the full
        // ones and the check above would prove nothing.
        EXPECT_FALSE(Same(before, full)) << "the change moves no rectangle";
    }
}

// Returns the image, not the canvas; the cases reach the canvas through parent().
GameObject& AddImageOnCanvas(const char* name, int sortingOrder) {
    GameObject& canvas = GameObject::Create(std::string(name) + "Canvas");
    canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
    GameObject& image = GameObject::Create(name, canvas);
    image.AddComponent<RectTransform>().StretchToParent();
    image.AddComponent<Image>();
    return image;
}

// Two images, one over the other, on canvases that sort them; a tap at their
// middle hits the top one.
struct Stack {
    GameObject& lower = AddImageOnCanvas("Lower", 0);
    GameObject& upper = AddImageOnCanvas("Upper", 1);
};

// Each change made after a frame: a raycast right after it hits what a
// raycast over freshly gathered targets hits.
TEST(UiLayoutCacheTest, RaycastsAfterAChangeHitWhatFreshTargetsHit) {
    const std::pair<const char*, std::function<void(Stack&)>> cases[] = {
        {"the top image stops being a target", [](Stack& s) { s.upper.GetComponent<Image>()->raycastTarget = false; }},
        {"a group lets pointers through", [](Stack& s) { s.upper.AddComponent<CanvasGroup>().blocksRaycasts = false; }},
        {"the sorting swaps", [](Stack& s) { s.lower.parent()->GetComponent<Canvas>()->sortingOrder = 2; }},
        {"the top image disabled", [](Stack& s) { s.upper.GetComponent<Image>()->SetEnabled(false); }},
        {"the top canvas deactivated", [](Stack& s) { s.upper.parent()->SetActive(false); }},
        {"the top image moved away",
         [](Stack& s) {
             // With the lower anchor at 0, the image shrinks to a tenth of the screen each way,
             // 100 × 50, and no longer covers (500, 250).
             s.upper.GetComponent<RectTransform>()->anchorMax = Vector2{0.1f, 0.1f};
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        LogCapture log;
        SceneHarness harness{1000, 500};
        Stack stack;
        harness.RunFrames(1);
        // Shows that the upper image is hit at first and makes a raycast happen before the change.
        // As an ASSERT, a failure here ends the whole test, including the remaining cases.
        ASSERT_EQ(UI::RaycastAt({500, 250}), &stack.upper);
        change(stack);
        GameObject* answered = UI::RaycastAt({500, 250});
        UiVersion::Changed();
        EXPECT_EQ(answered, UI::RaycastAt({500, 250}));
        // Agreement alone would also hold if both raycasts were wrong in the same way, so the
        // expected object is named as well.
        EXPECT_EQ(answered, &stack.lower);
    }
}

}  // namespace
