/*
 * Replays the steps that are due as injected touches, keys and text, or as calls of the output
 * callbacks. A cursor into the steps only moves forward, so a step runs at most once, and because
 * the script is sorted by frame the scan can stop at the first step that still lies ahead.
 */
#include "app/ReplayPlayer.h"

namespace wordgame {
namespace {

constexpr int kFinger = 0;

// Replays count pixels from the top-left corner, as screenshots do; the engine from the bottom-left.
engine::Vector2 ToEngine(engine::World& world, engine::Vector2 point) {
    // On a screen 1920 high, y = 100 from the top becomes 1820 from the bottom. The height is read
    // for each step, so a resize during the replay is followed.
    return {point.x, float(world.screen().height) - point.y};
}

}  // namespace

bool ReplayPlayer::BeforeFrame(engine::World& world, int64_t frame) {
    using Action = ReplayStep::Action;
    auto& input = world.input();
    // The test is <= rather than ==, so steps whose frame number was passed over still run at the
    // next call.
    for (; next_ < script_.steps().size() && script_.steps()[next_].frame <= frame; ++next_) {
        const ReplayStep& step = script_.steps()[next_];
        engine::Vector2 at = ToEngine(world, step.point);
        switch (step.action) {
            case Action::Click:
                input.InjectTouchDown(kFinger, at);
                input.InjectTouchUp(kFinger, at);  // held back to the next frame by the input queue
                break;
            case Action::Down: input.InjectTouchDown(kFinger, at); break;
            case Action::Move: input.InjectTouchMove(kFinger, at); break;
            case Action::Up: input.InjectTouchUp(kFinger, at); break;
            case Action::Key:
                input.InjectKeyDown(step.key);
                input.InjectKeyUp(step.key);
                break;
            case Action::Text: input.InjectText(step.argument); break;
            case Action::Console: outputs_.console(step.argument); break;
            case Action::Screenshot: outputs_.screenshot(step.argument); break;
            case Action::DumpUi: outputs_.dumpUi(step.argument); break;
            // The return skips the loop's own increment, so the cursor moves here; otherwise the
            // next call would meet the same quit again and finished() could never become true.
            case Action::Quit: ++next_; return false;
        }
    }
    return true;
}

}  // namespace wordgame
