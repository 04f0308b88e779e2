#pragma once

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"

namespace testing_support {

// Drives a scene the way a player would: frames of 1/60 s on a manual clock,
// a headless screen of a set size, and the UI system installed, so taps and
// drags go through pointer routing exactly as touches do (a tap on a button
// that something covers hits the cover).
class SceneHarness {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // A fresh world, which becomes the current one.
    SceneHarness(int screenWidth, int screenHeight);
    // A world made elsewhere (a game fixture's), stepped with its manual clock.
    SceneHarness(engine::World& world, engine::ManualClock& clock, int screenWidth, int screenHeight);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    engine::World& world() const { return *world_; }
    engine::ManualClock& clock() const { return *clock_; }

    void RunFrames(int count = 1);

    // A bare name matches any object of that name; "a/b/c" is a path from a root object.
    engine::GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        return engine::Object::FindObjectOfType<T>(includeInactive);
    }

    engine::Rect ScreenRect(const engine::GameObject& object) const;

    // A finger at the centre of the object's screen rectangle: down, a frame, up, a frame.
    void Tap(const engine::GameObject& object);
    // The same for the object found by Find; a missing object fails the test.
    void Tap(std::string_view nameOrPath);
    void TapAt(engine::Vector2 point);
    // Down at `from`, a frame; `steps` moves toward `to`, a frame each; up at `to`, a frame.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps);
    // The device back key (Escape): down, a frame, up, a frame.
    void PressBack();
    void Pause();
    void Resume();

private:
    void Init(int screenWidth, int screenHeight);

    std::unique_ptr<engine::World> ownWorld_;
    engine::World* world_ = nullptr;
    engine::ManualClock* clock_ = nullptr;
};

}  // namespace testing_support
