#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

// Runs the routines of every component. Each routine belongs to the component
// that started it: stopping it, or the owner's deactivation or destruction,
// destroys its frame. A routine that is running when it is stopped (it stopped
// itself or destroyed its owner) is only marked, and reaped once it suspends.
class RoutineScheduler {
public:
    enum class Step { AfterUpdate, EndOfFrame };

    struct Clock {
        int64_t frame;
        double time;
        double realtime;
    };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(ObjectId owner);
    void Resume(Step step, Clock clock);
    // The real time the first timed wait ends at, for a loop that sleeps
    // between frames; minus infinity when a routine needs every frame (it
    // waits a frame or tests a condition), none when no routine waits.
    std::optional<double> NextDue(Clock clock, float timeScale) const;

    size_t activeCount() const;

private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Routine routine;
        int runningDepth = 0;
        bool stopped = false;
    };

    void StopEntry(Entry& entry);
    void Advance(Entry& entry, Step step, Clock clock);
    bool RunSlice(Entry& entry, Routine::Handle handle);
    void Finish(Entry& entry);
    void Compact();
    void Unindex(const Entry& entry);
    static bool IsReady(const RoutineWait& wait, Step step, Clock clock);

    std::vector<std::unique_ptr<Entry>> entries_;
    // The same entries by id and by owner: stopping a routine, or every
    // routine of a component being deactivated, finds them without a scan.
    std::unordered_map<uint64_t, Entry*> byId_;
    std::unordered_map<ObjectId, std::vector<Entry*>, ObjectIdHash> byOwner_;
    uint64_t nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace engine
