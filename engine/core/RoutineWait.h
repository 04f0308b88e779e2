#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// What a suspended routine waits for. Every wait also records the frame it
// was issued in, so nothing resumes in the frame that started waiting.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Predicate, Child };

    Kind kind = Kind::None;
    int64_t issuedFrame = 0;
    bool issuedAtEndOfFrame = false;
    double until = 0;
    std::function<bool()> predicate;
};

}  // namespace engine
