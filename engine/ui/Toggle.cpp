/*
 * Holds a flag that a press flips while the control is interactable, with a graphic that follows
 * it.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    // Done before the equality check, so setting the current value again still brings the graphic
    // into line.
    if (graphic) graphic->gameObject().SetActive(on);
    if (isOn_ == on) return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::Press() {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::reflect(FieldVisitor& v) {
    Selectable::reflect(v);
    v.Field("graphic", graphic);
    v.Field("isOn", isOn_);
}

}  // namespace engine
