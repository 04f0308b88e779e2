#pragma once

#include <functional>
#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click on it presses it. Its click listeners are runtime
// wiring, not authored data, so a clone starts with none.
class Button : public Selectable, public PointerHandler {
public:
    class ClickEvent {
    public:
        void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
        void RemoveAllListeners() { listeners_.clear(); }
        size_t listenerCount() const { return listeners_.size(); }
        void Invoke();

    private:
        std::vector<std::function<void()>> listeners_;
    };

    ClickEvent onClick;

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
