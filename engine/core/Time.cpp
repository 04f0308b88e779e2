/*
 * Keeps the current world's frame clock: BeginFrame turns a real timestamp into clamped, scaled
 * deltas, and the getters report them until the next frame.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"

namespace engine {
namespace {
Time::State& state() { return World::current().time(); }
}  // namespace

double Time::timeAsDouble() { return state().time; }
float Time::deltaTime() { return float(state().deltaTime); }
float Time::unscaledDeltaTime() { return float(state().unscaledDeltaTime); }
double Time::realtimeSinceStartupAsDouble() { return state().realtime; }
float Time::timeScale() { return state().timeScale; }
// Negative scales become 0, so game time can pause but not run backwards.
void Time::SetTimeScale(float scale) { state().timeScale = std::max(0.f, scale); }
int64_t Time::frameCount() { return state().frameCount; }

int64_t Time::utcNowSeconds() {
    if (state().utcSeconds) return state().utcSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Time::State::BeginFrame(double now) {
    // The first frame has no predecessor and gets a delta of 0.
    double elapsed = started ? now - lastRealtime : 0;
    started = true;
    lastRealtime = now;
    realtime = now;
    unscaledDeltaTime = std::min(std::max(elapsed, 0.0), maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    time += deltaTime;
    // After a rest, game time also gains what the clamp cut off: 5 seconds elapsed with a maximum
    // of 0.1 at scale 1 adds 0.1 and then 4.9, while deltaTime stays 0.1.
    if (rested) time += (std::max(elapsed, 0.0) - unscaledDeltaTime) * timeScale;
    rested = false;
    ++frameCount;
}

}  // namespace engine
