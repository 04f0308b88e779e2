/*
 * Turns one SDL event into the engine's WindowEvent, or into nothing when no case takes it.
 * TranslateSdlEvent goes by the event's type, reads the union member that belongs to it and hands
 * that to a helper for mouse, key, wheel or window events. No state is kept between calls, so the
 * caller supplies the window height needed to flip mouse rows.
 */
#include "engine/render/SdlEventTranslation.h"

#include <SDL.h>

namespace engine {
namespace {

// Goes by the key's symbol under the current layout, not its place. Android's back button counts
// as Escape and the keypad's Enter as Return. Letters end in None, which Key drops; typed
// characters arrive as text input instead.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        default: return KeyCode::None;
    }
}

// The result counts rows up from the bottom, and the half puts it in the pixel's centre. In a
// window 600 high, the pixel at (10, 0) becomes (10.5, 599.5), and row 599 becomes 0.5.
WindowEvent Mouse(WindowEvent::Type type, int x, int y, int windowHeight) {
    return {.type = type, .position = {static_cast<float>(x) + 0.5f, static_cast<float>(windowHeight - y) - 0.5f}};
}

// Ctrl+Q asks to quit as closing the window does. The key's place, not its
// letter, counts, so it works under a Russian layout too.
bool IsQuitShortcut(const SDL_KeyboardEvent& event) {
    return event.keysym.scancode == SDL_SCANCODE_Q && (event.keysym.mod & KMOD_CTRL) != 0;
}

std::optional<WindowEvent> Key(WindowEvent::Type type, const SDL_KeyboardEvent& event) {
    // Tested before the lookup because Q has no KeyCode and would be dropped below. The release is
    // left out, so letting go does not ask to quit again.
    if (type == WindowEvent::Type::KeyDown && IsQuitShortcut(event)) return WindowEvent{.type = WindowEvent::Type::Quit};
    KeyCode key = KeyOf(event.keysym.sym);
    // SDL repeats the key-down while a key is held; dropping the repeats leaves one KeyDown per
    // press.
    if (key == KeyCode::None || event.repeat) return std::nullopt;
    return WindowEvent{.type = type, .key = key};
}

WindowEvent Wheel(const SDL_MouseWheelEvent& event) {
    // A flipped wheel reports its steps with the opposite sign, so -1 is turned back to 1. Here
    // `position` carries scroll steps, not a place.
    float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    return {.type = WindowEvent::Type::Wheel, .position = {sign * float(event.x), sign * float(event.y)}};
}

std::optional<WindowEvent> Window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent{.type = WindowEvent::Type::FocusLost};
        case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent{.type = WindowEvent::Type::FocusGained};
        case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent{.type = WindowEvent::Type::Minimized};
        case SDL_WINDOWEVENT_RESTORED: return WindowEvent{.type = WindowEvent::Type::Restored};
        // SIZE_CHANGED comes for every change of size, RESIZED only for some.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowEvent{.type = WindowEvent::Type::Resized, .width = event.data1, .height = event.data2};
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<WindowEvent> TranslateSdlEvent(const SDL_Event& event, int windowHeight) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons are dropped, but motion below is passed on whichever button is held.
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Mouse(event.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::MouseDown : WindowEvent::Type::MouseUp,
                         event.button.x, event.button.y, windowHeight);
        case SDL_MOUSEMOTION: return Mouse(WindowEvent::Type::MouseMove, event.motion.x, event.motion.y, windowHeight);
        case SDL_KEYDOWN: return Key(WindowEvent::Type::KeyDown, event.key);
        case SDL_KEYUP: return Key(WindowEvent::Type::KeyUp, event.key);
        case SDL_MOUSEWHEEL: return Wheel(event.wheel);
        case SDL_TEXTINPUT: return WindowEvent{.type = WindowEvent::Type::TextInput, .text = event.text.text};
        case SDL_WINDOWEVENT: return Window(event.window);
        case SDL_QUIT: return WindowEvent{.type = WindowEvent::Type::Quit};
        default: return std::nullopt;
    }
}

}  // namespace engine
