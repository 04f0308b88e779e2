#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ManualClock.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/SystemInfo.h"
#include "engine/core/Time.h"

namespace engine {

// Everything of a running game: scenes and their objects, the clock, input,
// routines and the main-thread queue. The newest world is the current one;
// tests make a fresh world each. One thread runs it all. It steps the parts
// it owns; the objects move themselves through their lifecycle.
//
// A frame (Step) runs: the clock read → due main-thread tasks → input →
// the input stage hook (pointer routing) → scene-load completion → Start of
// new components → Update → routines waiting a frame, seconds or a predicate →
// the layout hook → the render hook → end-of-frame routines → deferred destroys.
class World {
public:
    enum class Stage { AfterInput, Layout, Render };

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static bool hasCurrent();

    void SetClock(std::unique_ptr<Clock> clock);
    ManualClock& UseManualClock();

    Time::State& time() { return time_; }
    Input::State& input() { return input_; }
    Screen::State& screen() { return screen_; }
    Application::State& application() { return application_; }
    SystemInfo::State& systemInfo() { return systemInfo_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager::State& scenes() { return scenes_; }
    int64_t frameCount() const { return time_.frameCount; }
    bool inEndOfFrame() const { return inEndOfFrame_; }

    void Step();
    // When this world next has work, for a loop that sleeps between frames:
    // a time at or before the last frame's when it wants the next frame at
    // once, none when only input or a posted task can give it work. Update
    // alone never asks for a frame.
    std::optional<double> NextDueRealtime();
    // The loop is about to sleep until NextDueRealtime, input or a post.
    void Rest() { time_.rested = true; }
    void SetStageHook(Stage stage, std::function<void()> hook);

    // The app's moments, delivered to every enabled component.
    void SetPaused(bool paused);
    void Quit();

    // Destroys queued while destroying (OnDestroy destroying others) settle in
    // rounds; a cycle that never settles is a programmer error, not a hang.
    static constexpr int kMaxDestroyRounds = 64;
    void QueueDestroy(Object& object);
    // A component entered or left its enabled state: the enabled components
    // are gathered again when next asked for, and the UI works out again
    // what it read from those states.
    void EnabledSetChanged();
    // A component entered its enabled state before its Start: the next frame starts it.
    void AwaitsStart() { startsPending_ = true; }
    // The scenes' trees changed shape (a child or root added, removed or
    // moved): the same, and the UI is laid out again.
    static void TreeChanged();

private:
    void StartNewComponents();
    void UpdateComponents();
    void ResumeRoutines(RoutineScheduler::Step step);
    void RunDestroyQueue();
    void RunHook(Stage stage);
    // Every enabled component of the loaded scenes, in tree order; gathered
    // again only after the trees or an enabled state changed.
    std::vector<ObjectId> EnabledComponents() const;
    // Those of them with an Update of their own, in the same order: all, and
    // those whose Update runs every frame.
    struct Updating {
        std::vector<ObjectId> all, everyFrame;
    };
    const Updating& UpdatingComponents() const;
    // What an Update at UpdateRate::OnUiOrPointerMove reads.
    struct UiAndPointer {
        uint64_t ui = 0;
        Vector2 pointer;
        bool touching = false;
        friend bool operator==(const UiAndPointer&, const UiAndPointer&) = default;
    };
    UiAndPointer UiAndPointerNow() const;

    std::unique_ptr<Clock> clock_;
    Time::State time_;
    Input::State input_;
    Screen::State screen_;
    Application::State application_;
    SystemInfo::State systemInfo_;
    MainThreadQueue mainThread_;
    RoutineScheduler routines_;
    std::map<Stage, std::function<void()>> hooks_;
    SceneManager::State scenes_;

    uint64_t treeVersion_ = 0;
    mutable uint64_t enabledVersion_ = ~uint64_t{0};
    mutable std::vector<ObjectId> enabled_;
    mutable uint64_t updatingVersion_ = ~uint64_t{0};
    mutable Updating updating_;
    // What every component updating on UI or pointer moves saw when they last
    // ran; none before they first ran, or when it moved while they ran.
    std::optional<UiAndPointer> uiFollowersSaw_;
    bool startsPending_ = false;
    std::vector<ObjectId> destroyQueue_;
    bool inEndOfFrame_ = false;
    World* previous_ = nullptr;
};

}  // namespace engine
