#include "game/shell/PopupKeys.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "game/shell/PopupView.h"

namespace Project::UI {
namespace {

struct Decision {
    int64_t frame = -1;
    bool popup = false;
};
Decision decided;

[[maybe_unused]] const bool resetRegistered = (engine::StaticState::RegisterReset([] { decided = {}; }), true);

// Popups are siblings on their layer, so the one drawn last is on top.
PopupView* TopPopup() {
    auto open = engine::Object::FindObjectsOfType<PopupView>();
    auto top = std::max_element(open.begin(), open.end(), [](PopupView* a, PopupView* b) {
        return a->gameObject().GetSiblingIndex() < b->gameObject().GetSiblingIndex();
    });
    return top == open.end() ? nullptr : *top;
}

}  // namespace

// Looking for a popup walks every object: callers ask only when a key came in.
bool PopupKeys::HoldKeys() {
    if (decided.frame != engine::Time::frameCount()) decided = {engine::Time::frameCount(), TopPopup() != nullptr};
    return decided.popup;
}

void PopupKeys::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Return) || !HoldKeys()) return;
    PopupView* top = TopPopup();
    if (top && top->returnButton) top->returnButton->Press();
}

}  // namespace Project::UI
