/*
 * Walks each root canvas and stores in every RectTransform its local rectangle, screen rectangle
 * and draw area. One walk goes bottom-up to collect what layout groups ask for; a second goes
 * top-down, where groups write their children's anchors and sizes just before Place turns these
 * into rectangles, and draw areas are joined on the way back up. Static stamps record which UI
 * version, screen size and look version the stored results belong to. Run must come before the
 * Last... readers, and RefreshDrawAreas redoes only the draw areas while the rectangles still
 * stand.
 */
#include "engine/ui/LayoutPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/LookVersion.h"
#include "engine/core/Screen.h"
#include "engine/core/UiVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VectorAxis.h"

namespace engine {
namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vector2 ScreenSize() { return {float(Screen::width()), float(Screen::height())}; }

// A layout group's hook may ask for rectangles; it then reads this pass's
// work in progress instead of starting another pass.
struct RunningFlag {
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    bool& flag_;
};

}  // namespace

bool LayoutPass::running_ = false;
uint64_t LayoutPass::drawAreasLook_ = 0;
LayoutPass::Stamp LayoutPass::laidOut_;
uint64_t LayoutPass::passCount_ = 0;

LayoutPass::Stamp LayoutPass::CurrentStamp() { return {UiVersion::current(), Screen::width(), Screen::height()}; }

void LayoutPass::Run() {
    // The default stamp has a zero screen size, so the first call does lay out on a real screen.
    if (running_ || laidOut_ == CurrentStamp()) return;
    RunningFlag running(running_);
    // What the groups write into the rectangles is this pass's own output.
    UiVersion::Freeze freeze;
    // A fresh LayoutPass for each canvas keeps the scroll stack and the scale of one canvas out of
    // the next.
    for (Canvas* canvas : Canvas::Roots()) LayoutPass().LayOutCanvas(*canvas);
    // RefreshDrawAreas and LastDrawArea also compare against this stamp, and do nothing or return
    // nullopt once it differs.
    laidOut_ = CurrentStamp();
    drawAreasLook_ = LookVersion::current();
    ++passCount_;
}

Rect LayoutPass::LastScreenRect(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parent()) {
        if (auto* rect = ComponentLookup::Get<RectTransform>(*at)) return rect->screenRect_;
        auto* canvas = ComponentLookup::Get<Canvas>(*at);
        // Only a root canvas stands for the whole screen; a nested canvas without a RectTransform
        // lets the search go on upward.
        if (canvas && Canvas::RootOf(*at) == canvas) return {0, 0, ScreenSize().x, ScreenSize().y};
    }
    return {};
}

Vector2 LayoutPass::LastSize(const RectTransform& rect) { return {rect.localRect_.width, rect.localRect_.height}; }

void LayoutPass::RefreshDrawAreas() {
    // Stale rectangles would give wrong draw areas, so this waits for Run, which measures the
    // areas itself.
    if (laidOut_ != CurrentStamp() || LookVersion::current() == drawAreasLook_) return;
    for (Canvas* canvas : Canvas::Roots()) {
        GameObject& root = canvas->gameObject();
        LayoutPass pass;
        pass.pixelsPerUnit_ = canvas->scaleFactor;
        Rect drawArea = pass.DrawAreaBelow(root, LastScreenRect(root), root.activeInHierarchy());
        if (auto* rect = ComponentLookup::Get<RectTransform>(root)) rect->drawArea_ = drawArea;
    }
    drawAreasLook_ = LookVersion::current();
}

// The draw area of `object` and below, from the rectangles as laid out.
Rect LayoutPass::DrawAreaBelow(GameObject& object, Rect screenRect, bool active) const {
    // An inactive object adds nothing, but the walk still goes below it so that areas stored while
    // it was active are overwritten with empty ones.
    Rect drawArea = active ? OwnDrawArea(object, screenRect) : Rect{};
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.GetChild(i);
        auto* rect = ComponentLookup::Get<RectTransform>(child);
        Rect below = DrawAreaBelow(child, rect ? rect->screenRect_ : screenRect, active && child.activeSelf());
        if (rect) rect->drawArea_ = below;
        drawArea = drawArea.Union(below);
    }
    return drawArea;
}

std::optional<Rect> LayoutPass::LastDrawArea(const RectTransform& rect) {
    if (laidOut_ != CurrentStamp() || LookVersion::current() != drawAreasLook_) return std::nullopt;
    return rect.drawArea_;
}

void LayoutPass::LayOutCanvas(Canvas& canvas) {
    GameObject& object = canvas.gameObject();
    Vector2 screen = ScreenSize();
    float scale = canvas.UpdateScaleFactor(screen);
    // The root rectangle is in reference units and the mapping scales it back: a 1920 pixel wide
    // screen at scale 2 gives a width of 960.
    Node root{{0, 0, screen.x / scale, screen.y / scale}, {{0, 0}, {scale, scale}}};
    pixelsPerUnit_ = scale;
    auto* rect = ComponentLookup::Get<RectTransform>(object);
    if (rect) Store(*rect, root);
    bool active = object.activeInHierarchy();
    // The whole tree must report its sizes before LayOut starts, since a group places its children
    // from what the groups below asked for.
    if (active) CalculateInputs(object);
    Rect drawArea = LayOut(object, root, active);
    if (rect) rect->drawArea_ = drawArea;
}

void LayoutPass::CalculateInputs(GameObject& object) {
    for (size_t i = 0; i < object.childCount(); ++i)
        if (object.GetChild(i).activeSelf()) CalculateInputs(object.GetChild(i));
    // Runs after the children, so ChildSizes reads this pass's numbers. Checking enabled() is
    // enough, as the walk only enters active objects.
    ComponentLookup::ForEach<LayoutGroup>(object, [](LayoutGroup& group) {
        if (group.enabled()) group.CalculateLayoutInputs();
    });
}

// `object`'s own rectangle is already in `node`; this lays out what is below it.
Rect LayoutPass::LayOut(GameObject& object, const Node& node, bool active) {
    // Must come before the loop below: the groups write the anchors, positions and sizes that
    // Place reads from the children.
    if (active) RunGroups(object, {node.rect.width, node.rect.height});
    size_t scrollCount = scrollsAbove_.size();
    // Pushed only for the subtree and dropped again by the resize below, so siblings of this
    // object never see it.
    if (auto* scroll = ComponentLookup::Get<ScrollRect>(object); scroll && scroll->content) scrollsAbove_.push_back(scroll);
    Rect drawArea = active ? OwnDrawArea(object, node.mapping.ToScreen(node.rect)) : Rect{};
    for (size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.GetChild(i);
        // A child without a RectTransform keeps this copy of the parent's node; its draw area has
        // nowhere to be stored and only joins the union.
        Node childNode = node;
        auto* rect = ComponentLookup::Get<RectTransform>(child);
        if (rect) {
            childNode = Place(*rect, node);
            // The shift has to happen before Store and before the recursion, so that the content's
            // screen rectangle and all its descendants include it.
            FollowScroll(*rect, childNode);
            Store(*rect, childNode);
        }
        Rect below = LayOut(child, childNode, active && child.activeSelf());
        if (rect) rect->drawArea_ = below;
        drawArea = drawArea.Union(below);
    }
    scrollsAbove_.resize(scrollCount);
    return drawArea;
}

// A pixel more on each side, as the walk for the draw list allows: a fill of
// no width can still blend the pixels its edge crosses.
Rect LayoutPass::OwnDrawArea(GameObject& object, Rect screenRect) const {
    Rect area;
    ComponentLookup::ForEach<Graphic>(object, [&](const Graphic& graphic) {
        if (!graphic.enabled()) return;
        Rect reach = graphic.Reach(screenRect, pixelsPerUnit_);
        area = area.Union({reach.x - 1, reach.y - 1, reach.width + 2, reach.height + 2});
    });
    return area;
}

void LayoutPass::RunGroups(GameObject& object, Vector2 size) {
    ComponentLookup::ForEach<LayoutGroup>(object, [size](LayoutGroup& group) {
        if (group.enabled()) group.LayoutChildren(size);
    });
}

LayoutPass::Node LayoutPass::Place(const RectTransform& rect, const Node& parent) {
    Vector2 parentMin{parent.rect.x, parent.rect.y};
    Vector2 parentSize{parent.rect.width, parent.rect.height};
    // On one axis, with anchors 0 to 1, a parent 200 wide starting at 0, sizeDelta -20, pivot 0.5
    // and anchoredPosition 5: the size is 180, the anchor point 100, the pivot 105 and the minimum
    // 15.
    Vector2 size = Times(rect.anchorMax - rect.anchorMin, parentSize) + rect.sizeDelta;
    Vector2 anchorPoint = parentMin + Times(Lerp(rect.anchorMin, rect.anchorMax, rect.pivot), parentSize);
    Vector2 pivotPoint = anchorPoint + rect.anchoredPosition;
    Vector2 min = pivotPoint - Times(rect.pivot, size);
    // Own units are the parent's scaled by localScale about the pivot.
    Vector2 scale = rect.localScale;
    // Offsets the mapping so that the pivot stays put under localScale: a pivot at 105 with scale
    // 2 gets an offset of -105, and -105 + 2 × 105 is 105 again.
    Vector2 keep{1 - scale.x, 1 - scale.y};
    ScreenMapping mapping{parent.mapping.offset + Times(parent.mapping.scale, Times(pivotPoint, keep)),
                          Times(parent.mapping.scale, rect.localScale)};
    return {{min.x, min.y, size.x, size.y}, mapping};
}

// Content of a scroll view above is shifted so the viewport shows the part
// the normalised position asks for.
void LayoutPass::FollowScroll(const RectTransform& rect, Node& node) const {
    for (const ScrollRect* scroll : scrollsAbove_) {
        if (scroll->content.get() != &rect) continue;
        // Reads the stored rectangle, which is already this pass's own when the viewport is an
        // ancestor of the content.
        Rect view = scroll->viewport ? LastScreenRect(scroll->viewport->gameObject()) : LastScreenRect(scroll->gameObject());
        Rect content = node.mapping.ToScreen(node.rect);
        Vector2 viewMin{view.x, view.y};
        Vector2 contentMin{content.x, content.y};
        Vector2 range{content.width - view.width, content.height - view.height};
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? scroll->horizontal : scroll->vertical)) continue;
            // All in screen pixels: content 300 wide in a view of 100 has a range of 200, so
            // position 0.25 puts the content's minimum edge 50 before the view's. Content that
            // fits has nothing to scroll and lines up with the view's minimum edge.
            float scrolled = AxisOf(range, axis) > 0 ? AxisOf(scroll->normalizedPosition(), axis) * AxisOf(range, axis) : 0;
            AxisOf(node.mapping.offset, axis) += AxisOf(viewMin, axis) - scrolled - AxisOf(contentMin, axis);
        }
        return;
    }
}

void LayoutPass::Store(RectTransform& rect, const Node& node) {
    rect.localRect_ = node.rect;
    rect.screenRect_ = node.mapping.ToScreen(node.rect);
}

}  // namespace engine
