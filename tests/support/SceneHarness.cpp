/*
 * Plays a scene by injecting touches and keys and then stepping the world, with time taken from a
 * manual clock. Both constructors end in Init, so the screen has its size before the UI system is
 * installed. The input methods run a frame after each event, so a press and its release fall in
 * different frames.
 */
#include "tests/support/SceneHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"

namespace testing_support {
namespace {

constexpr int kFinger = 0;

}  // namespace

SceneHarness::SceneHarness(int screenWidth, int screenHeight) : ownWorld_(std::make_unique<engine::World>()) {
    world_ = ownWorld_.get();
    clock_ = &world_->UseManualClock();
    Init(screenWidth, screenHeight);
}

// ownWorld_ stays null here: the caller keeps the world and the clock, and both must outlive the
// harness.
SceneHarness::SceneHarness(engine::World& world, engine::ManualClock& clock, int screenWidth, int screenHeight)
    : world_(&world), clock_(&clock) {
    Init(screenWidth, screenHeight);
}

SceneHarness::~SceneHarness() = default;

void SceneHarness::Init(int screenWidth, int screenHeight) {
    world_->screen().SetSize(screenWidth, screenHeight);
    engine::UISystem::Install(*world_);
}

void SceneHarness::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        // Time moves first, so code run by the step already sees the new time.
        clock_->Advance(kFrameSeconds);
        world_->Step();
    }
}

engine::GameObject* SceneHarness::Find(std::string_view nameOrPath, bool includeInactive) const {
    // One slash anywhere makes it a path. With duplicates the first object in scene order wins.
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (engine::GameObject* object : engine::GameObject::AllSceneObjects(includeInactive))
        if (isPath ? object->path() == nameOrPath : object->name() == nameOrPath) return object;
    return nullptr;
}

engine::Rect SceneHarness::ScreenRect(const engine::GameObject& object) const { return engine::UI::ScreenRect(object); }

// The centre is taken before the first frame; if the object moves during the press, the touch does
// not follow it.
void SceneHarness::Tap(const engine::GameObject& object) { TapAt(ScreenRect(object).center()); }

void SceneHarness::Tap(std::string_view nameOrPath) {
    engine::GameObject* object = Find(nameOrPath);
    if (!object) {
        ADD_FAILURE() << "Tap: no active object \"" << nameOrPath << "\"";
        return;
    }
    Tap(*object);
}

void SceneHarness::TapAt(engine::Vector2 point) {
    world_->input().InjectTouchDown(kFinger, point);
    RunFrames(1);
    world_->input().InjectTouchUp(kFinger, point);
    RunFrames(1);
}

void SceneHarness::Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
    // With zero steps the loop would not run, and the finger would lift at `to` without having
    // moved there.
    steps = std::max(steps, 1);
    world_->input().InjectTouchDown(kFinger, from);
    RunFrames(1);
    for (int step = 1; step <= steps; ++step) {
        // With 4 steps t is 0.25, 0.5, 0.75 and 1, so the last move reaches `to` before the
        // release.
        float t = float(step) / float(steps);
        world_->input().InjectTouchMove(kFinger, from + (to - from) * t);
        RunFrames(1);
    }
    world_->input().InjectTouchUp(kFinger, to);
    RunFrames(1);
}

void SceneHarness::PressBack() {
    world_->input().InjectKeyDown(engine::KeyCode::Escape);
    RunFrames(1);
    world_->input().InjectKeyUp(engine::KeyCode::Escape);
    RunFrames(1);
}

void SceneHarness::Pause() { world_->SetPaused(true); }

void SceneHarness::Resume() { world_->SetPaused(false); }

}  // namespace testing_support
