#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click on it presses it. Its click listeners are runtime
// wiring, not authored data, so a clone starts with none.
class Button : public Selectable, public PointerHandler {
public:
    Event<> onClick;

    // What a completed press does: the listeners run when the button can be operated.
    void Press();

    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

    // Held down by a finger or the mouse right now, whether or not it will click.
    bool IsPressed() const { return pressed_; }

protected:
    // A press whose release never arrives (the button hidden meanwhile) ends here.
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
