#include "app/FrameLoop.h"

#include <chrono>
#include <csignal>

#include "app/FrameDeadline.h"
#include "app/WindowInput.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/UI.h"

namespace wordgame {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr auto kFrameInterval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
// A window whose picture has not changed for this many frames ticks slower.
constexpr int kFramesBeforeIdle = 30;
constexpr auto kIdleInterval = std::chrono::milliseconds(250);

volatile std::sig_atomic_t stopRequested = 0;

// Rounded up: waking early would only spin until the deadline.
int MillisecondsUntil(Clock::time_point due) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
    return int(std::max<int64_t>(0, left.count()));
}

void RequestStop(int) { stopRequested = 1; }

}  // namespace

void FrameLoop::StopOnSignals() {
    std::signal(SIGINT, &RequestStop);
    std::signal(SIGTERM, &RequestStop);
}

int64_t FrameLoop::RunHeadless(engine::ManualClock& clock) {
    while (BeforeFrame()) {
        clock.Advance(kFrameSeconds);
        world_.Step();
        ++frame_;
    }
    return frame_;
}

int64_t FrameLoop::RunWindow(engine::WindowRenderer& window) {
    WindowInput input;
    FrameDeadline deadline(kFrameInterval);
    int unchangedFrames = 0;
    std::optional<uint64_t> shown;
    // Drawn at the frame's render stage, from the layout the frame just made.
    // Only a changed picture is drawn; a picture at rest costs a cheap frame.
    world_.SetStageHook(engine::World::Stage::Render, [&] {
        auto graphics = engine::UI::GraphicsAsLaidOut();
        uint64_t signature = engine::UiPainter::Signature(graphics);
        if (signature == shown) {
            ++unchangedFrames;
            return;
        }
        engine::UiPainter::Paint(window, kClearColor, graphics);
        shown = signature;
        unchangedFrames = 0;
    });
    while (true) {
        auto due = Idle(unchangedFrames) ? deadline.next() + kIdleInterval : deadline.next();
        auto events = window.WaitEvents(MillisecondsUntil(due));
        if (!input.Apply(world_, events)) break;
        if (!events.empty()) {
            if (Idle(unchangedFrames)) deadline.RestartAt(Clock::now());  // a resting window answers input at once
            unchangedFrames = 0;
        }
        if (Clock::now() < deadline.next()) continue;
        if (!BeforeFrame()) break;
        world_.Step();
        ++frame_;
        deadline.Advance(Clock::now());
    }
    world_.SetStageHook(engine::World::Stage::Render, nullptr);
    return frame_;
}

// A replay still playing keeps the display rate: its frame numbers are its clock.
bool FrameLoop::Idle(int unchangedFrames) const {
    return unchangedFrames >= kFramesBeforeIdle && (!replay_ || replay_->finished());
}

bool FrameLoop::BeforeFrame() {
    if (stopRequested || world_.application().quitRequested) return false;
    if (options_.frames > 0 && frame_ >= options_.frames) return false;
    if (!replay_) return true;
    if (!replay_->BeforeFrame(world_, frame_)) return false;  // its quit event
    // Without a frame limit a headless replay ends once its last event has had a frame to settle.
    return options_.frames > 0 || !options_.headless || frame_ <= replay_->lastFrame() + 1;
}

}  // namespace wordgame
