#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// What a suspended routine waits for. Every wait also records the frame it
// was issued in, so nothing resumes in the frame that started waiting.
struct RoutineWait {
    // Posted: a predicate that only a main-thread task can make true, so a
    // resting loop waits for the post instead of testing it every frame.
    enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Predicate, Posted, Child };

    Kind kind = Kind::None;
    int64_t issuedFrame = 0;
    bool issuedAtEndOfFrame = false;
    double until = 0;
    std::function<bool()> predicate;
};

}  // namespace engine
