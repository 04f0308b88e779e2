#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch that a click flips; onValueChanged is raised when the value changes.
class Toggle : public Selectable, public PointerHandler {
public:
    Event<bool> onValueChanged;
    // Shown while the toggle is on, hidden while it is off.
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void Press();

    void OnPointerClick(const PointerEventData&) override { Press(); }

    void reflect(FieldVisitor& v) override;

private:
    bool isOn_ = false;
};

}  // namespace engine
