#include "game/shell/ButtonLook.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/StaticState.h"
#include "engine/ui/UI.h"

namespace wordgame {
namespace {

struct Hover {
    std::optional<engine::Vector2> pointer;  // where the button under it was looked for
    engine::Ref<engine::Button> button;
};
Hover hover;

const bool resetRegistered = (engine::StaticState::RegisterReset(&ButtonLook::ResetStatics), true);

engine::Button* NearestButton(engine::GameObject* object) {
    for (; object; object = object->parent())
        if (auto* found = object->GetComponent<engine::Button>(); found && found->isActiveAndEnabled()) return found;
    return nullptr;
}

}  // namespace

// A raycast walks the whole UI, as much work as a layout pass, so it is made
// only when the pointer has moved: what slides under a still mouse shows its
// hover once the mouse moves.
engine::Button* ButtonLook::UnderPointer() {
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (hover.pointer != pointer) {
        hover.pointer = pointer;
        hover.button = NearestButton(engine::UI::RaycastAt(pointer));
    }
    return hover.button.get();
}

ButtonLook::State ButtonLook::Current() const {
    if (!button) return State::Normal;
    if (!button->IsInteractable()) return State::Disabled;
    if (button->IsPressed()) return State::Pressed;
    return UnderPointer() == button.get() ? State::Hovered : State::Normal;
}

void ButtonLook::Update() {
    if (!veil) return;
    const State state = Current();
    engine::GameObject& object = veil->gameObject();
    if (object.activeSelf() != (state != State::Normal)) object.SetActive(state != State::Normal);
    const engine::Color colour = state == State::Disabled  ? kDisabledVeil
                                 : state == State::Pressed ? kPressedVeil
                                                           : kHoveredVeil;
    if (state != State::Normal && veil->color != colour) veil->color = colour;
}

void ButtonLook::ResetStatics() { hover = {}; }

void ButtonLook::reflect(engine::FieldVisitor& v) {
    v.Field("button", button);
    v.Field("veil", veil);
}

}  // namespace wordgame
