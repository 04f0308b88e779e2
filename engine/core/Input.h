#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/KeyCode.h"
#include "engine/core/Touch.h"

namespace engine {

// Touches (the mouse is touch 0), keys (Escape is the device back key) and
// text typed this frame. Everything arrives as injected events, from the
// window or from a test, and becomes visible at the start of the next frame.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();
    static Vector2 mousePosition();
    // Wheel steps this frame: y > 0 away from the player (up), x > 0 to the right.
    static Vector2 mouseScrollDelta();

    class State {
    public:
        void InjectTouchDown(int fingerId, Vector2 position);
        void InjectTouchMove(int fingerId, Vector2 position);
        void InjectTouchUp(int fingerId, Vector2 position);
        // The mouse moving with no button down: only the pointer position changes.
        void InjectPointerMove(Vector2 position);
        void InjectKeyDown(KeyCode key);
        void InjectKeyUp(KeyCode key);
        void InjectText(std::string utf8);
        void InjectScroll(Vector2 steps);

        // Applies queued events; a finger or key changes at most once a frame,
        // so a press and release injected together still show as two frames.
        void BeginFrame();

        const std::vector<Touch>& touches() const { return touches_; }
        bool KeyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
        bool KeyHeld(KeyCode key) const { return keysHeld_.count(key) > 0; }
        bool KeyUp(KeyCode key) const { return keysUp_.count(key) > 0; }
        const std::string& text() const { return text_; }
        Vector2 pointer() const { return pointer_; }
        Vector2 scroll() const { return scroll_; }

    private:
        struct Event {
            enum class Kind { TouchDown, TouchMove, TouchUp, PointerMove, KeyDown, KeyUp, Text, Scroll } kind;
            int fingerId = 0;
            Vector2 position;
            KeyCode key = KeyCode::None;
            std::string text;
        };

        bool Apply(const Event& event, std::set<int>& changedFingers, std::set<KeyCode>& changedKeys);
        Touch* FindTouch(int fingerId);

        std::deque<Event> pending_;
        std::vector<Touch> touches_;
        std::set<KeyCode> keysDown_, keysHeld_, keysUp_;
        std::string text_;
        Vector2 pointer_;
        Vector2 scroll_;
    };
};

}  // namespace engine
