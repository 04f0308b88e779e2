#include "engine/ui/UI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftMask.h"

namespace engine {

Rect UI::ScreenRect(const RectTransform& rect) { return ScreenRect(rect.gameObject()); }

Rect UI::ScreenRect(const GameObject& object) {
    LayoutPass::RunFor(object);
    return LayoutPass::LastScreenRect(object);
}

Vector2 UI::Size(const RectTransform& rect) {
    LayoutPass::RunFor(rect.gameObject());
    return LayoutPass::LastSize(rect);
}

std::optional<Rect> UI::ClipRectOf(const GameObject& object) {
    LayoutPass::RunFor(object);
    return SoftMask::ClipAbove(object);
}

std::vector<DrawnGraphic> UI::GraphicsInDrawOrder() {
    LayoutPass::Run();
    std::vector<DrawnGraphic> graphics;
    for (Canvas* canvas : Canvas::Roots())
        if (canvas->isActiveAndEnabled()) CollectGraphics(canvas->gameObject(), canvas->sortingOrder, graphics);
    std::stable_sort(graphics.begin(), graphics.end(),
                     [](const DrawnGraphic& a, const DrawnGraphic& b) { return a.sortingOrder < b.sortingOrder; });
    return graphics;
}

void UI::CollectGraphics(GameObject& object, int sortingOrder, std::vector<DrawnGraphic>& into) {
    auto* canvas = object.GetComponent<Canvas>();
    if (canvas && !canvas->enabled()) return;
    if (canvas && canvas->overrideSorting) sortingOrder = canvas->sortingOrder;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        into.push_back({graphic, LayoutPass::LastScreenRect(object), CanvasGroup::AlphaOf(object),
                        SoftMask::ClipAbove(object), graphic->raycastTarget && CanvasGroup::AllowsRaycasts(object),
                        sortingOrder});
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        if (object.GetChild(i).activeSelf()) CollectGraphics(object.GetChild(i), sortingOrder, into);
}

GameObject* UI::RaycastAt(Vector2 point) {
    Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    if (!screen.Contains(point)) return nullptr;
    auto graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!it->raycastable || !it->screenRect.Contains(point)) continue;
        if (it->clip && !it->clip->Contains(point)) continue;
        return &it->graphic->gameObject();
    }
    return nullptr;
}

}  // namespace engine
