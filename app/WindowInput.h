#pragma once

#include <vector>

#include "app/WindowConsole.h"
#include "engine/core/World.h"
#include "engine/render/WindowEvent.h"

namespace wordgame {

// The desktop's moments as the phone's: the mouse is touch 0, Escape the back
// key, losing focus or minimising pauses the app and coming back resumes it,
// resizing changes the screen, and closing the window asks for a normal quit.
// F12 opens the developer console, which then takes the keyboard.
class WindowInput {
public:
    // Feeds the events to the world; false when the window was closed.
    bool Apply(engine::World& world, const std::vector<engine::WindowEvent>& events);

private:
    void SetPaused(engine::World& world, bool paused);

    WindowConsole console_;
    bool mouseDown_ = false;
    bool paused_ = false;
};

}  // namespace wordgame
