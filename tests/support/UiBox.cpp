/*
 * Builds a UI child object with a fixed rectangle inside its parent.
 */
#include "tests/support/UiBox.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace testing_support {

engine::GameObject& UiBox(engine::GameObject& parent, const std::string& name, engine::Rect r, bool withImage) {
    engine::GameObject& object = engine::GameObject::Create(name, parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // With anchors and pivot at (0, 0), anchoredPosition is the lower-left corner's offset and
    // sizeDelta is the size itself.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {r.x, r.y};
    rect.sizeDelta = {r.width, r.height};
    if (withImage) object.AddComponent<engine::Image>();
    return object;
}

}  // namespace testing_support
