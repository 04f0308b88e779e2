#include "app/FrameLoop.h"

#include <chrono>
#include <csignal>
#include <optional>

#include "app/FrameDeadline.h"
#include "app/WindowInput.h"
#include "engine/net/WebRequestWorker.h"
#include "engine/prefs/PreferenceGroup.h"
#include "engine/render/UiRepainter.h"
#include "engine/ui/UI.h"

namespace wordgame {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr auto kFrameInterval =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
// How long a request out holds a headless run's game time: as long as the
// connectivity watcher waits for a probe, so a site that never answers costs
// a headless run no more real time than it costs a window.
constexpr double kRequestHold = 5;
// A window whose picture has not changed for this many frames rests when nothing else is due.
constexpr int kFramesBeforeRest = 3;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// Rounded up: waking early would only spin until the deadline. Negative: no limit.
int MillisecondsUntil(std::optional<Clock::time_point> due) {
    if (!due) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
    return int(std::max<int64_t>(0, left.count()));
}

}  // namespace

void FrameLoop::StopOnSignals() {
    std::signal(SIGINT, &RequestStop);
    std::signal(SIGTERM, &RequestStop);
}

int64_t FrameLoop::RunHeadless(engine::ManualClock& clock) {
    while (BeforeFrame()) {
        // Game time stands still while a request is out, so a run against servers
        // that answer repeats exactly, however loaded the machine is.
        engine::WebRequestWorker::WaitForAnswers(kRequestHold);
        clock.Advance(kFrameSeconds);
        Step();
    }
    return frame_;
}

int64_t FrameLoop::RunWindow(engine::WindowRenderer& window) {
    WindowInput input;
    FrameDeadline deadline(kFrameInterval);
    engine::UiRepainter repainter;
    int unchangedFrames = 0;
    // Drawn at the frame's render stage, from the layout the frame just made.
    world_.SetStageHook(engine::World::Stage::Render, [&] {
        bool painted = !repainter.RepaintChanges(window, kClearColor, &engine::UI::GraphicsAsLaidOut).empty();
        unchangedFrames = painted ? 0 : unchangedFrames + 1;
    });
    world_.mainThread().SetWakeUp(&engine::WindowRenderer::Wake);
    std::string title;
    bool resting = false;
    while (true) {
        auto events = window.WaitEvents(MillisecondsUntil(resting ? RestUntil() : deadline.next()));
        if (!input.Apply(world_, events)) break;
        if (resting) {
            deadline.RestartAt(Clock::now());  // input, a post or a due wait: its frame runs at once
            resting = false;
        } else if (Clock::now() < deadline.next()) {
            continue;
        }
        if (!BeforeFrame()) break;
        frameStarted_ = Clock::now();
        Step();
        if (title != world_.application().title) window.SetTitle(title = world_.application().title);
        deadline.Advance(Clock::now());
        // A replay still playing keeps the display rate: its frame numbers are its clock.
        resting = unchangedFrames >= kFramesBeforeRest && (!replay_ || replay_->finished()) && !FrameWanted();
        if (resting) world_.Rest();
    }
    world_.mainThread().SetWakeUp(nullptr);
    world_.SetStageHook(engine::World::Stage::Render, nullptr);
    return frame_;
}

// Something due within the coming frame keeps the frames going.
bool FrameLoop::FrameWanted() {
    auto due = world_.NextDueRealtime();
    return due && *due <= world_.time().realtime + kFrameSeconds;
}

// The world's real time runs with the steady clock from the frame's start.
std::optional<Clock::time_point> FrameLoop::RestUntil() {
    auto due = world_.NextDueRealtime();
    if (!due) return std::nullopt;
    return frameStarted_ + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(*due - world_.time().realtime));
}

// What one frame changes in the preferences commits as one group: a kill
// keeps a found word with its counters, or none of it.
void FrameLoop::Step() {
    engine::PreferenceGroup group;
    world_.Step();
    ++frame_;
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
