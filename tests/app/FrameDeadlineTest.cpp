/*
 * Feeds one FrameDeadline a run of frame end times and checks the deadline after each.
 */
#include <gtest/gtest.h>

#include "app/FrameDeadline.h"

using wordgame::FrameDeadline;
using std::chrono::milliseconds;

namespace {

// Frames of a 10 ms grid that start at 0: when each one ended, and when the next is due.
TEST(FrameDeadlineTest, DeadlinesStayOnTheGridAndDropWhatALongFrameMissed) {
    struct Case {
        const char* what;
        int endedAt;
        int nextDue;
    };
    // The cases share one deadline, so their order matters: 71 gives 80 only because 70 was due
    // before it. At 75 the next in line is 50, but 70 is the latest grid point not after the end,
    // so 50 and 60 are dropped.
    const Case cases[] = {
        {"a quick frame: the next deadline, not its end plus the interval", 3, 10},
        {"a frame that ends just late: the next one runs at once", 12, 20},
        {"a frame that ends exactly on the following deadline: that one runs at once", 40, 40},
        {"more than a whole interval late: missed deadlines are dropped", 75, 70},
        {"back on the grid", 71, 80},
    };
    const auto start = FrameDeadline::Clock::time_point{} + milliseconds(1000);
    FrameDeadline deadline(milliseconds(10));
    deadline.RestartAt(start);
    for (const Case& c : cases) {
        deadline.Advance(start + milliseconds(c.endedAt));
        EXPECT_EQ(deadline.next() - start, milliseconds(c.nextDue)) << c.what;
    }
}

}  // namespace
