/*
 * Answers questions about rectangles, clips, draw order and hits from what LayoutPass stored. Most
 * queries run the pass first; GraphicsAsLaidOut and RaycastIn do not, and rely on the layout or
 * list they are handed. Drawing and hit-testing share one walk: CollectGraphics carries inherited
 * state down from each enabled root canvas, and the result is sorted by order. RaycastAt searches
 * a static, filtered copy of that list, kept until the UI version or the pass count moves.
 */
#include "engine/ui/UI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/UiVersion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"

namespace engine {
namespace {

// The nearest enabled mask decides alone; softness does not add up across nested masks, though
// their clips do intersect.
float SoftnessAbove(const GameObject& object) {
    for (const GameObject* at = object.parent(); at; at = at->parent())
        if (auto softness = SoftMask::SoftnessOn(*at)) return *softness;
    return 0;
}

// The whole screen pixels a graphic under `clip` may touch, as the painter rounds them.
Rect VisiblePart(const std::optional<Rect>& clip) {
    Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    return clip ? clip->WholePixels().Intersect(screen) : screen;
}

// A graphic drawing inside `rect` touches at most a pixel around it.
bool CanShow(Rect rect, Rect visible) {
    // Grown before rounding, so a graphic that stops just short of the visible part is kept rather
    // than wrongly dropped.
    return !Rect{rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2}.WholePixels().Intersect(visible).empty();
}

}  // namespace

Rect UI::ScreenRect(const RectTransform& rect) { return ScreenRect(rect.gameObject()); }

Rect UI::ScreenRect(const GameObject& object) {
    LayoutPass::Run();
    return LayoutPass::LastScreenRect(object);
}

Vector2 UI::Size(const RectTransform& rect) {
    LayoutPass::Run();
    return LayoutPass::LastSize(rect);
}

std::optional<Rect> UI::ClipRectOf(const GameObject& object) {
    LayoutPass::Run();
    return SoftMask::ClipAbove(object);
}

std::vector<DrawnGraphic> UI::GraphicsInDrawOrder() {
    LayoutPass::Run();
    return GraphicsAsLaidOut();
}

std::vector<DrawnGraphic> UI::GraphicsAsLaidOut() {
    LayoutPass::RefreshDrawAreas();
    std::vector<DrawnGraphic> graphics;
    for (Canvas* canvas : Canvas::Roots()) {
        if (!canvas->isActiveAndEnabled()) continue;
        GameObject& root = canvas->gameObject();
        // A root canvas may sit below other objects, so what lies above it is gathered here. Its
        // own group and mask are left out, because CollectGraphics applies them when it visits the
        // root.
        CanvasGroup::Effect groupsAbove = root.parent() ? CanvasGroup::EffectOn(*root.parent()) : CanvasGroup::Effect{};
        std::optional<Rect> clip = SoftMask::ClipAbove(root);
        Inherited fromAbove{canvas->sortingOrder, groupsAbove, clip, SoftnessAbove(root), canvas->scaleFactor,
                            VisiblePart(clip)};
        if (!fromAbove.visible.empty()) CollectGraphics(root, fromAbove, graphics);
    }
    // Stability matters: graphics of equal sorting order keep the order of the walk, parents
    // before children and earlier siblings before later ones.
    std::stable_sort(graphics.begin(), graphics.end(),
                     [](const DrawnGraphic& a, const DrawnGraphic& b) { return a.sortingOrder < b.sortingOrder; });
    return graphics;
}

// `inherited` holds the groups above `object` but not its own; the same for the clip.
void UI::CollectGraphics(GameObject& object, Inherited inherited, std::vector<DrawnGraphic>& into) {
    // A subtree that draws nowhere on screen is passed over: the level pages
    // beside the one shown hold most of a menu's objects.
    if (auto* own = ComponentLookup::Get<RectTransform>(object))
        if (auto drawArea = LayoutPass::LastDrawArea(*own); drawArea && !CanShow(*drawArea, inherited.visible)) return;
    // The walk waits on memory, one object after another: asking for the
    // components and children at once lets their loads overlap.
    for (const auto& component : object.components()) __builtin_prefetch(component.get());
    for (size_t i = 0; i < object.childCount(); ++i) __builtin_prefetch(&object.GetChild(i));
    auto* canvas = ComponentLookup::Get<Canvas>(object);
    // A disabled canvas hides its whole subtree, not just its own graphics.
    if (canvas && !canvas->enabled()) return;
    // Set before the object's own graphics are added, so they and everything below take the new
    // order until a deeper canvas overrides it.
    if (canvas && canvas->overrideSorting) inherited.sortingOrder = canvas->sortingOrder;
    inherited.groups = CanvasGroup::Combine(inherited.groups, object);
    const Rect rect = LayoutPass::LastScreenRect(object);
    ComponentLookup::ForEach<Graphic>(object, [&](Graphic& graphic) {
        if (!graphic.enabled() || !CanShow(graphic.Reach(rect, inherited.pixelsPerUnit), inherited.visible)) return;
        // Softness travels in reference units and becomes pixels here: 24 units at 2 pixels per
        // unit give 48.
        into.push_back({&graphic, rect, inherited.groups.alpha, inherited.clip,
                        inherited.softness * inherited.pixelsPerUnit, inherited.pixelsPerUnit,
                        graphic.raycastTarget && inherited.groups.blocksRaycasts, inherited.sortingOrder});
    });
    // Only after the object's own graphics are added, since a mask clips its children and not
    // itself. `inherited` is a copy, so siblings of this object do not see the change.
    inherited.clip = SoftMask::ClipBelow(inherited.clip, object);
    inherited.visible = VisiblePart(inherited.clip);
    if (inherited.visible.empty()) return;
    if (auto softness = SoftMask::SoftnessOn(object)) inherited.softness = *softness;
    for (size_t i = 0; i < object.childCount(); ++i)
        if (object.GetChild(i).activeSelf()) CollectGraphics(object.GetChild(i), inherited, into);
}

std::vector<DrawnGraphic> UI::targets_;
UI::TargetsStamp UI::targetsMadeAt_;

GameObject* UI::RaycastAt(Vector2 point) { return RaycastIn(RaycastTargets(), point); }

// The reference is to the shared list, which a later call may refill, so it should not be kept
// across UI changes.
const std::vector<DrawnGraphic>& UI::RaycastTargets() {
    LayoutPass::Run();
    // Taken after the layout has run, so the stamp names the very pass the targets are read from.
    TargetsStamp now{UiVersion::current(), LayoutPass::passCount()};
    if (targetsMadeAt_ == now) return targets_;
    targets_ = GraphicsAsLaidOut();
    std::erase_if(targets_, [](const DrawnGraphic& drawn) { return !drawn.raycastable; });
    targetsMadeAt_ = now;
    return targets_;
}

GameObject* UI::RaycastIn(const std::vector<DrawnGraphic>& graphics, Vector2 point) {
    Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    if (!screen.Contains(point)) return nullptr;
    // The list runs back to front, so searching from its end finds the topmost hit first.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!it->raycastable || !it->screenRect.Contains(point)) continue;
        // A point outside the masks falls through to whatever lies behind instead of ending the
        // search.
        if (it->clip && !it->clip->Contains(point)) continue;
        return &it->graphic->gameObject();
    }
    return nullptr;
}

}  // namespace engine
