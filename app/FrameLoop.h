#pragma once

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
// goes. In a window, frames run on a fixed 1/60 s grid, a frame is drawn only when
// the picture changed, and a picture at rest ticks slower until input comes.
class FrameLoop {
public:
    static constexpr engine::Color kClearColor{0, 0, 0, 1};

    FrameLoop(engine::World& world, const Options& options, std::optional<ReplayPlayer> replay)
        : world_(world), options_(options), replay_(std::move(replay)) {}

    // SIGINT and SIGTERM end the loop; what follows is a normal quit.
    static void StopOnSignals();

    // Both return the number of frames run.
    int64_t RunHeadless(engine::ManualClock& clock);
    int64_t RunWindow(engine::WindowRenderer& window);

private:
    bool Idle(int unchangedFrames) const;
    // The replay's events for the coming frame; false when the run should stop.
    bool BeforeFrame();

    engine::World& world_;
    const Options& options_;
    std::optional<ReplayPlayer> replay_;
    int64_t frame_ = 0;
};

}  // namespace wordgame
