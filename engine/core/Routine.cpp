/*
 * Records in a coroutine's promise what it waits for, and runs nested routines. Each wait type's
 * await_suspend fills the promise through Suspend; a nested routine is linked to its parent
 * instead. Routine owns its coroutine frame and destroys it exactly once.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

void Suspend(Routine::Handle handle, RoutineWait::Kind kind, double until = 0, std::function<bool()> predicate = {}) {
    World& world = World::current();
    RoutineWait& wait = handle.promise().wait;
    wait.kind = kind;
    wait.issuedFrame = world.frameCount();
    wait.issuedAtEndOfFrame = world.inEndOfFrame();
    // Overwrites the previous wait entirely, so an old predicate and its captures are released
    // here.
    wait.until = until;
    wait.predicate = std::move(predicate);
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The old frame goes first, or it would leak; taking the other's handle leaves that one
        // empty, so the frame is not destroyed twice.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    Handle handle = child.handle();
    handle.resume();
    // A child that threw also counts as done here, so the parent continues straight into
    // await_resume.
    if (handle.done()) return false;  // finished without waiting: the parent goes on
    parent.promise().child = handle;
    parent.promise().wait.kind = RoutineWait::Kind::Child;
    return true;
}

void Routine::ChildAwaiter::await_resume() const {
    // The handle is empty when an empty Routine was awaited. The promise is still readable after
    // the end because final_suspend keeps the frame.
    if (child.handle() && child.handle().promise().error) std::rethrow_exception(child.handle().promise().error);
}

void NextFrame::await_suspend(Routine::Handle handle) const { Suspend(handle, RoutineWait::Kind::NextFrame); }

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::EndOfFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const {
    // Stored as an absolute time: 2.5 seconds asked for at time 10 gives 12.5.
    Suspend(handle, RoutineWait::Kind::GameSeconds, Time::timeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::RealSeconds, Time::realtimeSinceStartupAsDouble() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::Predicate, 0, predicate);
}

void WaitUntilPosted::await_suspend(Routine::Handle handle) const {
    Suspend(handle, RoutineWait::Kind::Posted, 0, predicate);
}

}  // namespace engine
