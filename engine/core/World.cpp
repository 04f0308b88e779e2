/*
 * Runs the game frame by frame: Step takes the clock, queued tasks, input, component calls,
 * routines, hooks and deferred destroys through a fixed order. Component walks use lists of ids,
 * cached until the tree version moves, and resolve each id just before its call, so a component
 * destroyed earlier in the walk is skipped. Worlds are chained through a shared current pointer,
 * each remembering the one before it.
 */
#include "engine/core/World.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/SystemClock.h"
#include "engine/core/UiVersion.h"

namespace engine {
namespace {

World* currentWorld = nullptr;

Component* ResolveComponent(ObjectId id) { return ObjectRegistry::Instance().ResolveAs<Component>(id); }

}  // namespace

World::World() : clock_(std::make_unique<SystemClock>()) {
    // The destructor puts this pointer back, so worlds that overlap must end in the reverse order
    // of their creation.
    previous_ = currentWorld;
    currentWorld = this;
    UiVersion::Changed();
}

World::~World() {
    // Done while this world is still current, so code that runs during the destruction can reach
    // it. Destroys queued meanwhile are dropped, not run.
    scenes_.DestroyAll();
    destroyQueue_.clear();
    currentWorld = previous_;
    UiVersion::Changed();
}

World& World::current() {
    assert(currentWorld && "no World exists");
    return *currentWorld;
}

bool World::hasCurrent() { return currentWorld != nullptr; }

// The clock must not be null, as Step reads it unchecked. Unlike UseManualClock, this leaves
// time_.started as it is.
void World::SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

// The world owns the clock; the reference holds until another clock is set or the world ends.
ManualClock& World::UseManualClock() {
    auto clock = std::make_unique<ManualClock>();
    ManualClock& manual = *clock;
    clock_ = std::move(clock);
    time_.started = false;  // the next frame starts the new clock from zero elapsed
    return manual;
}

void World::SetStageHook(Stage stage, std::function<void()> hook) { hooks_[stage] = std::move(hook); }

void World::RunHook(Stage stage) {
    auto found = hooks_.find(stage);
    if (found != hooks_.end() && found->second) found->second();
}

void World::Step() {
    // Comes first because the due tasks and both routine steps below use the times it sets.
    time_.BeginFrame(clock_->Now());
    mainThread_.RunDue(time_.realtime);
    input_.BeginFrame();
    RunHook(Stage::AfterInput);
    scenes_.CompleteLoads();
    StartNewComponents();
    UpdateComponents();
    ResumeRoutines(RoutineScheduler::Step::AfterUpdate);
    RunHook(Stage::Layout);
    RunHook(Stage::Render);
    inEndOfFrame_ = true;
    ResumeRoutines(RoutineScheduler::Step::EndOfFrame);
    inEndOfFrame_ = false;
    RunDestroyQueue();
}

std::optional<double> World::NextDueRealtime() {
    // The last frame's time is already past, which tells the loop not to sleep.
    if (scenes_.loadPending() || !input_.touches().empty()) return time_.realtime;
    auto routines = routines_.NextDue({time_.frameCount, time_.time, time_.realtime}, time_.timeScale);
    auto tasks = mainThread_.NextDue();
    // With only one due time that one is returned; with neither, the result is empty.
    if (!routines || !tasks) return routines ? routines : tasks;
    return std::min(*routines, *tasks);
}

void World::ResumeRoutines(RoutineScheduler::Step step) {
    routines_.Resume(step, {time_.frameCount, time_.time, time_.realtime});
}

// ---- the frame's component calls ------------------------------------------

void World::EnabledSetChanged() {
    ++treeVersion_;
    UiVersion::Changed();
}

void World::TreeChanged() {
    UiVersion::Changed();
    // Trees can also change when no world exists, hence the check.
    if (currentWorld) ++currentWorld->treeVersion_;
}

// A copy: the callers run components, which may change the tree under them.
std::vector<ObjectId> World::EnabledComponents() const {
    // The cached version starts at the largest uint64 and the tree's at 0, so the first call
    // always gathers.
    if (enabledVersion_ == treeVersion_) return enabled_;
    std::vector<ObjectId>& ids = enabled_;
    ids.clear();
    for (Scene* scene : scenes_.searchOrder())
        for (const auto& root : scene->roots())
            root->ForEachInTree(
                [&](GameObject& object) {
                    for (const auto& component : object.components())
                        if (component->isActiveAndEnabled()) ids.push_back(component->id());
                },
                false);
    enabledVersion_ = treeVersion_;
    return ids;
}

// Returns the cache itself, which a later call may refill, so a caller that runs components must
// copy the list first.
const World::Updating& World::UpdatingComponents() const {
    if (updatingVersion_ == treeVersion_) return updating_;
    updating_.all.clear();
    updating_.everyFrame.clear();
    for (ObjectId id : EnabledComponents()) {
        Component* component = ResolveComponent(id);
        if (!component || component->updateRate() == UpdateRate::Never) continue;
        updating_.all.push_back(id);
        if (component->updateRate() == UpdateRate::EveryFrame) updating_.everyFrame.push_back(id);
    }
    updatingVersion_ = treeVersion_;
    return updating_;
}

World::UiAndPointer World::UiAndPointerNow() const {
    return {UiVersion::current(), input_.pointer(), !input_.touches().empty()};
}

// The walk runs only while some component awaits its Start: a frame at rest
// does not visit every component.
void World::StartNewComponents() {
    if (!startsPending_) return;
    // Lowered before the walk, so that a component enabled by another's Start can raise it again
    // for the next frame.
    startsPending_ = false;
    for (ObjectId id : EnabledComponents())
        if (Component* component = ResolveComponent(id)) component->RunStart();
}

// Components that follow only the UI and the pointer are called when either
// moved since they last ran, or while a finger is down: a frame at rest does
// not visit them.
void World::UpdateComponents() {
    const UiAndPointer before = UiAndPointerNow();
    // An empty uiFollowersSaw_ differs from any state, so the followers run on the first frame.
    const bool followersDue = before.touching || uiFollowersSaw_ != before;
    const Updating& updating = UpdatingComponents();
    // A copy: the components may change the tree under it.
    const std::vector<ObjectId> ids = followersDue ? updating.all : updating.everyFrame;
    for (ObjectId id : ids)
        if (Component* component = ResolveComponent(id)) component->RunUpdate();
    if (!followersDue) return;
    const UiAndPointer after = UiAndPointerNow();
    // If the UI or pointer moved during the pass, some followers may have read old values, so
    // nothing is remembered and all run again next frame. With the UI count at 7 before and 8
    // after, they run again; once it is 8 both times, they rest. A state remembered with a finger
    // down differs from the one after it lifts, which gives them one more run.
    uiFollowersSaw_ = after == before ? std::optional(after) : std::nullopt;
}

void World::SetPaused(bool paused) {
    for (ObjectId id : EnabledComponents())
        if (Component* component = ResolveComponent(id)) component->SendApplicationPause(paused);
}

void World::Quit() {
    for (ObjectId id : EnabledComponents())
        if (Component* component = ResolveComponent(id)) component->SendApplicationQuit();
}

// ---- destruction ----------------------------------------------------------

void World::QueueDestroy(Object& object) {
    // Only the id is kept, so an object already gone when the queue runs is skipped.
    if (object.MarkQueuedForDestroy()) destroyQueue_.push_back(object.id());
}

void World::RunDestroyQueue() {
    for (int round = 0; round < kMaxDestroyRounds && !destroyQueue_.empty(); ++round) {
        // DestroyNow may queue more, which must not grow the vector being walked. If destroying A
        // queues B, B goes in the next round of the same call.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : queue)
            if (Object* object = ObjectRegistry::Instance().Resolve(id)) object->DestroyNow();
    }
    assert(destroyQueue_.empty() && "destroys keep queueing more destroys");
}

}  // namespace engine
