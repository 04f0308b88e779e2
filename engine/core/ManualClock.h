#pragma once

#include "engine/core/Clock.h"

namespace engine {

// A clock that moves only when told: tests and headless runs advance it by
// fixed steps, so simulated minutes take milliseconds and runs repeat exactly.
class ManualClock final : public Clock {
public:
    double Now() override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace engine
