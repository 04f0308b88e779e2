/*
 * Writes the objects under the root canvases as one JSON array. The drawn graphics are gathered
 * once, which also brings the layout up to date; each object is then described from those stored
 * rectangles and hit-tested against that same list.
 */
#include "engine/ui/UiTreeDump.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPass.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

// The nearest enabled handler at or above `object`, where a press would go.
const GameObject* HandlerAt(const GameObject* object) {
    for (; object; object = object->parent())
        for (const auto& component : object->components())
            if (component->isActiveAndEnabled() && dynamic_cast<const PointerHandler*>(component.get())) return object;
    return nullptr;
}

bool ClickableNow(const GameObject& object, const Rect& rect, const std::vector<DrawnGraphic>& graphics) {
    // An object without a Selectable counts as not clickable, even if it handles pointers.
    auto* control = object.GetComponent<Selectable>();
    if (!control || !control->IsInteractable()) return false;
    // The topmost hit may be a child, such as an image inside a button, so the handler above it is
    // compared. Another control covering the centre makes this false.
    return HandlerAt(UI::RaycastIn(graphics, rect.center())) == &object;
}

nlohmann::json Describe(const GameObject& object, const std::vector<DrawnGraphic>& graphics) {
    Rect rect = LayoutPass::LastScreenRect(object);
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) components.push_back(component->typeName());
    // The rectangle is flipped to a top-left origin: on a screen 1000 high, y 100 with height 50
    // becomes 1000 - 100 - 50 = 850.
    nlohmann::json entry = {
        {"path", object.path()},
        {"components", components},
        {"rect", {rect.x, float(Screen::height()) - rect.y - rect.height, rect.width, rect.height}},
        {"clickable", ClickableNow(object, rect, graphics)},
    };
    if (auto* label = object.GetComponent<Text>()) entry["text"] = label->text;
    return entry;
}

}  // namespace

std::string UiTreeDump::Json() {
    std::vector<DrawnGraphic> graphics = UI::GraphicsInDrawOrder();  // lays every canvas out first
    nlohmann::json objects = nlohmann::json::array();
    for (Canvas* canvas : Canvas::Roots())
        canvas->gameObject().ForEachInTree([&](GameObject& object) { objects.push_back(Describe(object, graphics)); },
                                           false);
    // Indented by one space; dump throws if a string, such as a label, is not valid UTF-8.
    return objects.dump(1) + "\n";
}

}  // namespace engine
