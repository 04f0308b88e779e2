/*
 * Moves the deadline by whole intervals, so lateness never shifts the grid.
 */
#include "app/FrameDeadline.h"

namespace wordgame {

void FrameDeadline::Advance(Clock::time_point now) {
    next_ += interval_;
    if (now - next_ >= interval_) next_ += (now - next_) / interval_ * interval_;
}

}  // namespace wordgame
