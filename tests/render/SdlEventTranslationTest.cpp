/*
 * Feeds hand-made SDL events to TranslateSdlEvent and compares the result with the engine event
 * expected, or with none. One group of helpers builds the SDL side and another the expected side,
 * so each case fits into a table row. The first table holds what must be translated and the second
 * what must be dropped; several dropped cases are near twins of translated ones. No window is
 * opened.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/SdlEventTranslation.h"

using namespace engine;

namespace {

using Type = WindowEvent::Type;
// The height needed to turn rows around: row 30 becomes y = 100 - 30 - 0.5 = 69.5.
constexpr int kWindowHeight = 100;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Sets the key code but no modifier or scancode, so cases built with it test keys recognised by
// their code.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

// A key by its place on the keyboard, as a layout other than Latin reports it.
SDL_Event KeyAt(SDL_Scancode place, Uint16 modifiers) {
    // The key code is not that of Q, so a translation to Quit can come only from the scancode
    // together with the modifier.
    SDL_Event event = Key(SDL_KEYDOWN, 0x439);  // 'й': what the Q place types under a Russian layout
    event.key.keysym.scancode = place;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds, which leaves room for the terminating
    // zero. Longer text would be cut by bytes, possibly inside a character.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// The two data fields depend on the change: width and height for a resize, a position for a move,
// and unused for focus changes.
SDL_Event Window(Uint8 change, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

SDL_Event Wheel(int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// Fields not named here keep their defaults. Wheel cases use this helper too, with the scroll
// amounts in place of a position.
WindowEvent At(Type type, float x, float y) { return {.type = type, .position = {x, y}}; }
WindowEvent OfKey(Type type, KeyCode key) { return {.type = type, .key = key}; }
WindowEvent Only(Type type) { return {.type = type}; }

TEST(SdlEventTranslationTest, TranslatesWhatTheAppMapsToInput) {
    struct Case {
        const char* what;
        SDL_Event event;
        WindowEvent expected;
    };
    // The pixel's centre is half a unit in from its edges, so column 199, row 99 becomes (199.5,
    // 0.5). Wheel amounts are not turned around by the height; a flipped direction negates them,
    // which makes -2 into 2. Both Enter keys give Return, and either Ctrl with Q gives the same
    // event as closing the window.
    const Case cases[] = {
        // Top-left rows become bottom-left positions at the pixel's centre.
        {"press at the top-left pixel", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0),
         At(Type::MouseDown, 0.5f, 99.5f)},
        {"release at the bottom-right pixel", Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 199, 99),
         At(Type::MouseUp, 199.5f, 0.5f)},
        {"move", Motion(10, 30), At(Type::MouseMove, 10.5f, 69.5f)},
        {"escape", Key(SDL_KEYDOWN, SDLK_ESCAPE), OfKey(Type::KeyDown, KeyCode::Escape)},
        {"return", Key(SDL_KEYDOWN, SDLK_RETURN), OfKey(Type::KeyDown, KeyCode::Return)},
        {"keypad enter", Key(SDL_KEYUP, SDLK_KP_ENTER), OfKey(Type::KeyUp, KeyCode::Return)},
        {"backspace up", Key(SDL_KEYUP, SDLK_BACKSPACE), OfKey(Type::KeyUp, KeyCode::Backspace)},
        {"page up", Key(SDL_KEYDOWN, SDLK_PAGEUP), OfKey(Type::KeyDown, KeyCode::PageUp)},
        {"page down", Key(SDL_KEYDOWN, SDLK_PAGEDOWN), OfKey(Type::KeyDown, KeyCode::PageDown)},
        {"home", Key(SDL_KEYDOWN, SDLK_HOME), OfKey(Type::KeyDown, KeyCode::Home)},
        {"end", Key(SDL_KEYDOWN, SDLK_END), OfKey(Type::KeyDown, KeyCode::End)},
        {"F1", Key(SDL_KEYDOWN, SDLK_F1), OfKey(Type::KeyDown, KeyCode::F1)},
        {"F11", Key(SDL_KEYDOWN, SDLK_F11), OfKey(Type::KeyDown, KeyCode::F11)},
        {"Ctrl+Q under any layout", KeyAt(SDL_SCANCODE_Q, KMOD_LCTRL), Only(Type::Quit)},
        {"right Ctrl+Q", KeyAt(SDL_SCANCODE_Q, KMOD_RCTRL), Only(Type::Quit)},
        {"wheel down", Wheel(0, -1), At(Type::Wheel, 0, -1)},
        {"wheel on a flipped touchpad", Wheel(0, -2, SDL_MOUSEWHEEL_FLIPPED), At(Type::Wheel, 0, 2)},
        {"text", Text("ёЖ"), {.type = Type::TextInput, .text = "ёЖ"}},
        {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), Only(Type::FocusLost)},
        {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), Only(Type::FocusGained)},
        {"minimised", Window(SDL_WINDOWEVENT_MINIMIZED), Only(Type::Minimized)},
        {"restored", Window(SDL_WINDOWEVENT_RESTORED), Only(Type::Restored)},
        {"size changed",
         Window(SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480),
         {.type = Type::Resized, .width = 640, .height = 480}},
        {"quit", Quit(), Only(Type::Quit)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<WindowEvent> translated = TranslateSdlEvent(c.event, kWindowHeight);
        // Has to stop the test here, because reading an empty optional on the next line would be
        // undefined behaviour. The cases after a failed one are then not run.
        ASSERT_TRUE(translated.has_value());
        EXPECT_EQ(*translated, c.expected);
    }
}

TEST(SdlEventTranslationTest, DropsWhatTheEngineDoesNotUse) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    // The Q rows share the scancode of the translated ones and differ in the modifier, which shows
    // that Ctrl is required. Dropping the second resize event keeps one size change from reaching
    // the engine twice, and dropping letter keys does the same for typed text.
    const Case cases[] = {
        {"right button", Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5)},
        {"held key repeating", Key(SDL_KEYDOWN, SDLK_BACKSPACE, true)},
        {"a letter key (its text comes as text input)", Key(SDL_KEYDOWN, SDLK_a)},
        {"Q without Ctrl", KeyAt(SDL_SCANCODE_Q, KMOD_NONE)},
        {"Alt+Q", KeyAt(SDL_SCANCODE_Q, KMOD_LALT)},
        {"the duplicate resize SDL also sends", Window(SDL_WINDOWEVENT_RESIZED, 640, 480)},
        {"window moved", Window(SDL_WINDOWEVENT_MOVED, 3, 4)},
    };
    // Nothing is read from the result, so a failed case can be reported and the rest still run.
    for (const Case& c : cases) EXPECT_FALSE(TranslateSdlEvent(c.event, kWindowHeight).has_value()) << c.what;
}

}  // namespace
