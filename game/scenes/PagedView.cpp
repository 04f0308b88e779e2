/*
 * Assembles a paged strip from nested objects: a soft mask outside, a hard-edged viewport with the
 * scroll view inside it, and a content object laid out in pages. A row of dots is placed below as
 * a sibling of the mask. The ScrollController comes last, joining the scroll view to the dots, and
 * the caller receives pointers to the parts for further settings.
 */
#include "game/scenes/PagedView.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "game/scenes/SceneStyle.h"
#include "game/scenes/UiBuilder.h"

namespace wordgame {

using namespace engine;
using S = SceneStyle;
using B = UiBuilder;

PagedView PagedView::Build(GameObject& area, const std::string& name, float top, Vector2 size, Dots dots) {
    PagedView built{};
    GameObject& softEdge = B::Placed(name + "Mask", area, {0.5f, 1}, {0, -top}, size);
    built.softMask = &softEdge.AddComponent<SoftMask>();
    GameObject& viewport = B::Stretched(name, softEdge);
    B::Fill(viewport, S::kClear, true);  // drags anywhere on the strip reach the scroll view
    // Zero softness makes this inner mask a hard edge, apart from the outer one.
    viewport.AddComponent<SoftMask>().softness = 0;
    auto& view = viewport.AddComponent<ScrollRect>();
    view.horizontal = true;
    view.viewport = viewport.GetComponent<RectTransform>();
    built.viewport = &viewport;

    GameObject& content = GameObject::Create("Content", viewport);
    auto& contentRect = content.AddComponent<RectTransform>();
    // Anchored to the viewport's left edge and stretched over its height, with the pivot at the
    // left, so the content grows to the right as the layout adds pages.
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {0, 1};
    contentRect.pivot = {0, 1};
    contentRect.sizeDelta = {size.x, 0};
    built.layout = &content.AddComponent<PagedGridLayout>();
    // Page and viewport must be equally wide for scroll positions to land on pages: three pages of
    // 1000 leave 2000 to scroll, and position 0.5 moves by exactly one page.
    built.layout->pageWidth = size.x;
    view.content = &contentRect;
    built.content = &contentRect;

    GameObject& dotRow = B::Placed("PageDots", area, {0.5f, 1}, {0, -(top + size.y + dots.gap)}, {size.x, dots.size});
    auto& dotLayout = dotRow.AddComponent<HorizontalLayoutGroup>();
    dotLayout.spacing = dots.spacing;
    dotLayout.childAlignment = TextAnchor::MiddleCenter;
    // The row only positions the dots; their size stays the one set on the template.
    dotLayout.childControlWidth = dotLayout.childControlHeight = false;
    dotLayout.childForceExpandWidth = dotLayout.childForceExpandHeight = false;
    built.dots = &dotRow.AddComponent<PaginatorsController>();
    built.dots->paginatorPrefab = &DotTemplate(dots.size);

    built.scroller = &viewport.AddComponent<ScrollController>();
    built.scroller->scroll = &view;
    built.scroller->paginator = built.dots;
    return built;
}

// The "On" image lies over the unlit one and is the toggle's graphic, so a dot that is off shows
// the base colour beneath.
Toggle& PagedView::DotTemplate(float size) {
    GameObject& root = GameObject::CreateTemplate("PageDot");
    root.AddComponent<RectTransform>().sizeDelta = {size, size};
    B::Fill(root, S::kDotOff).sprite = "dot";
    auto& dot = root.AddComponent<Toggle>();
    auto& on = B::Fill(B::Stretched("On", root), S::kPrimary);
    on.sprite = "dot";
    dot.graphic = &on;
    return dot;
}

}  // namespace wordgame
