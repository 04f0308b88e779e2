#pragma once

#include <chrono>

namespace wordgame {

// When the window's next frame is due. Deadlines sit on a fixed grid (each is
// the last plus the interval), so a frame's own work does not push the next
// one later. A frame that ends past its successor's deadline lets that one
// run at once; one that ends more than a whole interval late drops the missed
// deadlines instead of running them back to back.
class FrameDeadline {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameDeadline(Clock::duration interval) : interval_(interval) {}

    Clock::time_point next() const { return next_; }
    // A frame ran for the deadline `next()`; `now` is when it ended.
    void Advance(Clock::time_point now);
    // The grid starts again with a frame due at `now` (input woke a resting loop).
    void RestartAt(Clock::time_point now) { next_ = now; }

private:
    Clock::duration interval_;
    Clock::time_point next_ = Clock::now();
};

}  // namespace wordgame
