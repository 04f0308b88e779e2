/*
 * Applies a batch of window events to the world in the order they came. The console is offered
 * each event first, and what it takes goes no further; the rest become injected input, a pause or
 * resume, or a new screen size. Two flags last from one batch to the next: whether the mouse
 * button is held and which pause state the world was last given.
 */
#include "app/WindowInput.h"

namespace wordgame {
namespace {
constexpr int kFinger = 0;
}  // namespace

bool WindowInput::Apply(engine::World& world, const std::vector<engine::WindowEvent>& events) {
    using Type = engine::WindowEvent::Type;
    auto& input = world.input();
    // A quit only changes the result; the events after it in the batch are still applied.
    bool open = true;
    for (const auto& event : events) {
        if (console_.Take(event)) continue;
        switch (event.type) {
            case Type::MouseDown:
                mouseDown_ = true;
                input.InjectTouchDown(kFinger, event.position);
                break;
            case Type::MouseMove:
                // With the button held a move drags the touch; otherwise it only moves the
                // pointer.
                if (mouseDown_)
                    input.InjectTouchMove(kFinger, event.position);
                else
                    input.InjectPointerMove(event.position);
                break;
            case Type::MouseUp:
                // A release whose press was not seen here is dropped, so no touch ends that never
                // began.
                if (mouseDown_) input.InjectTouchUp(kFinger, event.position);
                mouseDown_ = false;
                break;
            case Type::KeyDown: input.InjectKeyDown(event.key); break;
            case Type::KeyUp: input.InjectKeyUp(event.key); break;
            case Type::TextInput: input.InjectText(event.text); break;
            case Type::Wheel: input.InjectScroll(event.position); break;
            case Type::FocusLost:
            case Type::Minimized: SetPaused(world, true); break;
            case Type::FocusGained:
            case Type::Restored: SetPaused(world, false); break;
            case Type::Resized: world.screen().SetSize(event.width, event.height); break;
            case Type::Quit: open = false; break;
        }
    }
    return open;
}

void WindowInput::SetPaused(engine::World& world, bool paused) {
    // Losing focus and minimising can both arrive for one action; the second changes nothing, so
    // the world is told once. FocusLost, Minimized, Restored gives a pause, nothing, a resume.
    if (paused == paused_) return;
    paused_ = paused;
    world.SetPaused(paused);
}

}  // namespace wordgame
