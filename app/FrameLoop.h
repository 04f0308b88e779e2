#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "app/CommandLine.h"
#include "app/ReplayPlayer.h"
#include "engine/core/Color.h"
#include "engine/core/ManualClock.h"
#include "engine/core/World.h"
#include "engine/render/WindowRenderer.h"

namespace wordgame {

// Runs frames until the frame limit, the replay's end or quit, a signal or the
// app's own quit. Headless, each frame is 1/60 s of game time, as fast as it
// goes. In a window, frames run on a fixed 1/60 s grid and repaint only what
// changed; once the picture holds still and no routine needs frames, the loop
// sleeps until input, a posted task or the next timed wait.
class FrameLoop {
public:
    static constexpr engine::Color kClearColor{0, 0, 0, 1};

    FrameLoop(engine::World& world, const Options& options, std::optional<ReplayPlayer> replay)
        : world_(world), options_(options), replay_(std::move(replay)) {}

    // SIGINT and SIGTERM end a headless loop; what follows is a normal quit.
    // (A window's loop gets them from SDL as its quit event, which also wakes it.)
    static void StopOnSignals();

    // Both return the number of frames run.
    int64_t RunHeadless(engine::ManualClock& clock);
    int64_t RunWindow(engine::WindowRenderer& window);

private:
    using Clock = std::chrono::steady_clock;

    void Step();
    // The replay's events for the coming frame; false when the run should stop.
    bool BeforeFrame();
    bool FrameWanted();
    std::optional<Clock::time_point> RestUntil();

    engine::World& world_;
    const Options& options_;
    std::optional<ReplayPlayer> replay_;
    int64_t frame_ = 0;
    Clock::time_point frameStarted_ = Clock::now();
};

}  // namespace wordgame
