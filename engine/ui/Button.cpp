#include "engine/ui/Button.h"

namespace engine {

void Button::ClickEvent::Invoke() {
    auto snapshot = listeners_;  // a listener may rewire the button
    for (auto& listener : snapshot) listener();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
