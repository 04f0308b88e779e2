/*
 * Keeps a list of coroutines and resumes each when its current wait is over. Start runs a
 * routine's first slice at once; later slices come from Resume, where Advance finds the innermost
 * nested coroutine, asks IsReady about its wait and hands it to RunSlice. Ending takes two stages:
 * Finish destroys the frame but leaves the entry in place, and Compact later removes the entry and
 * its index records. While iterating_ is above zero Compact does nothing, so code resumed or
 * destroyed in a pass may start and stop routines without moving the entries being walked.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

namespace engine {
namespace {

// An owner that no longer resolves gives a null pointer, which dynamic_cast passes through as
// null.
std::string OwnerPath(ObjectId owner) {
    auto* component = dynamic_cast<Component*>(ObjectRegistry::Instance().Resolve(owner));
    return component ? component->gameObject().path() : "(destroyed)";
}

std::string ErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    if (routine.done()) return {};
    // Each Entry has its own allocation, so the raw pointers in both maps and the reference below
    // stay valid when a nested Start makes the vector grow.
    entries_.push_back(std::make_unique<Entry>(Entry{nextId_++, owner, std::move(routine)}));
    Entry& entry = *entries_.back();
    byId_[entry.id] = &entry;
    byOwner_[owner].push_back(&entry);
    RoutineHandle handle{entry.id};
    ++iterating_;  // the entry must stay put while its first slice runs
    RunSlice(entry, entry.routine.handle());
    --iterating_;
    if (entry.routine.handle().done() || entry.stopped) Finish(entry);
    Compact();
    return handle;
}

// Finishing destroys frames, whose locals may start or stop routines: the
// entries stay put until the end.
void RoutineScheduler::Stop(RoutineHandle handle) {
    auto found = byId_.find(handle.id);
    if (found == byId_.end()) return;
    ++iterating_;
    StopEntry(*found->second);
    --iterating_;
    Compact();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    auto found = byOwner_.find(owner);
    if (found == byOwner_.end()) return;
    // Iterates over a copy, because a local destroyed with its frame may start a routine for the
    // same owner and grow the original list. A routine started that way is not stopped by this
    // call.
    std::vector<Entry*> owned = found->second;
    ++iterating_;
    for (Entry* entry : owned) StopEntry(*entry);
    --iterating_;
    Compact();
}

void RoutineScheduler::StopEntry(Entry& entry) {
    if (entry.routine.done()) return;
    // A frame can't be destroyed while its code is executing, so a running routine is only marked;
    // RunSlice finishes it once resume() returns.
    if (entry.runningDepth > 0) {
        entry.stopped = true;
    } else {
        Finish(entry);
    }
}

void RoutineScheduler::Resume(Step step, Clock clock) {
    ++iterating_;
    // Routines started during this pass are appended; they already ran their first slice.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (!entry.routine.done() && !entry.stopped) Advance(entry, step, clock);
    }
    --iterating_;
    Compact();
}

// With A waiting on B and B on C, the walk ends with innermost C and parent B. If C ends, B is
// unlinked from it and the loop tests B next, so several levels can unwind in one call.
void RoutineScheduler::Advance(Entry& entry, Step step, Clock clock) {
    while (true) {
        Routine::Handle parent;
        Routine::Handle innermost = entry.routine.handle();
        while (innermost.promise().child) {
            parent = innermost;
            innermost = innermost.promise().child;
        }
        if (!IsReady(innermost.promise().wait, step, clock)) return;
        // False means the entry was finished and its frames destroyed, so innermost must not be
        // touched after it.
        if (!RunSlice(entry, innermost)) return;
        if (!innermost.done()) return;
        if (!parent) {
            Finish(entry);
            return;
        }
        // A nested routine ended: its parent goes on in this same pass.
        parent.promise().child = {};
        // None passes IsReady only in the AfterUpdate step of a frame later than the parent's own
        // issuedFrame.
        parent.promise().wait.kind = RoutineWait::Kind::None;
    }
}

// Resumes one coroutine until it suspends; false when the routine is over.
bool RoutineScheduler::RunSlice(Entry& entry, Routine::Handle handle) {
    // Cleared before resuming, so a slice that suspends without setting a new wait isn't held by
    // the old one.
    handle.promise().wait.kind = RoutineWait::Kind::None;
    ++entry.runningDepth;
    handle.resume();
    --entry.runningDepth;
    // Tested before the error, so a routine stopped during its slice ends without a log entry even
    // if it also threw.
    if (entry.stopped) {
        Finish(entry);
        return false;
    }
    Routine::Handle root = entry.routine.handle();
    if (root.promise().error) {
        // Logged before Finish, which destroys the promise holding the error.
        Log::Error("Routine of " + OwnerPath(entry.owner) + " failed: " + ErrorText(root.promise().error));
        Finish(entry);
        return false;
    }
    return true;
}

void RoutineScheduler::Finish(Entry& entry) {
    entry.stopped = true;
    entry.routine = Routine();  // destroys the frame and its locals
}

void RoutineScheduler::Compact() {
    if (iterating_ > 0) return;
    std::erase_if(entries_, [this](const auto& entry) {
        // Finished entries count as done because Finish left them an empty routine.
        if (!entry->routine.done() || entry->runningDepth > 0) return false;
        // Must happen while the Entry still exists, since both maps refer to it by address.
        Unindex(*entry);
        return true;
    });
}

void RoutineScheduler::Unindex(const Entry& entry) {
    byId_.erase(entry.id);
    // Start listed every entry under its owner, so the lookup succeeds. Dropping an emptied list
    // keeps the map from growing with owners that have no routines left.
    auto owned = byOwner_.find(entry.owner);
    std::erase(owned->second, &entry);
    if (owned->second.empty()) byOwner_.erase(owned);
}

bool RoutineScheduler::IsReady(const RoutineWait& wait, Step step, Clock clock) {
    using Kind = RoutineWait::Kind;
    // A wait issued during frame 7's update is ready at the end of frame 7; one issued in the
    // end-of-frame step of frame 7 has to wait for the end of frame 8.
    if (wait.kind == Kind::EndOfFrame)
        return step == Step::EndOfFrame && (clock.frame > wait.issuedFrame || !wait.issuedAtEndOfFrame);
    if (step != Step::AfterUpdate || clock.frame <= wait.issuedFrame) return false;
    switch (wait.kind) {
        case Kind::None:
        case Kind::NextFrame: return true;
        case Kind::GameSeconds: return clock.time >= wait.until;
        case Kind::RealSeconds: return clock.realtime >= wait.until;
        case Kind::Predicate:
        case Kind::Posted: return wait.predicate();
        // A Child wait ends when Advance resets it to None, not by a test here.
        case Kind::Child:
        case Kind::EndOfFrame: return false;
    }
    return false;
}

std::optional<double> RoutineScheduler::NextDue(Clock clock, float timeScale) const {
    using Kind = RoutineWait::Kind;
    std::optional<double> due;
    auto atLeast = [&](double realtime) { due = std::min(due.value_or(realtime), realtime); };
    for (const auto& entry : entries_) {
        if (entry->routine.done() || entry->stopped) continue;
        Routine::Handle innermost = entry->routine.handle();
        while (innermost.promise().child) innermost = innermost.promise().child;
        const RoutineWait& wait = innermost.promise().wait;
        if (wait.kind == Kind::RealSeconds) {
            atLeast(wait.until);
        } else if (wait.kind == Kind::GameSeconds) {
            // Converts game time left into real time: at time 10 and realtime 100, a wait until 12
            // at scale 0.5 is due at 100 + 2 / 0.5 = 104. At scale 0 game time stands still, so
            // the wait has no due time.
            if (timeScale > 0) atLeast(clock.realtime + (wait.until - clock.time) / timeScale);
        } else if (wait.kind != Kind::Posted) {
            atLeast(-std::numeric_limits<double>::infinity());
        }
    }
    return due;
}

// A routine stopped while running still counts until its slice returns.
size_t RoutineScheduler::activeCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->routine.done(); }));
}

}  // namespace engine
