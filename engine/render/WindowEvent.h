#pragma once

#include <string>

#include "engine/core/KeyCode.h"
#include "engine/core/Vector2.h"

namespace engine {

// What happened to the window since the last poll, for the app to turn into
// engine input. Positions are in the engine's bottom-left pixels, at the
// centre of the pixel under the pointer.
struct WindowEvent {
    enum class Type {
        MouseDown,  // left button
        MouseMove,
        MouseUp,
        KeyDown,  // not repeated while held
        KeyUp,
        TextInput,
        Wheel,  // steps in `position`: y > 0 up, x > 0 right
        FocusLost,
        FocusGained,
        Minimized,
        Restored,
        Resized,  // the frame already has the new size
        Quit,
    };

    Type type = Type::Quit;
    Vector2 position{};           // mouse events; wheel steps
    KeyCode key = KeyCode::None;  // key events
    std::string text{};           // text input, UTF-8
    int width = 0;                // resized
    int height = 0;

    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

}  // namespace engine
