#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Frame time of the current world, read once per frame from its clock.
class Time {
public:
    static float time() { return float(timeAsDouble()); }
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup() { return float(realtimeSinceStartupAsDouble()); }
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    // Wall-clock UTC, whole seconds since 1970-01-01; tests may fix it.
    static int64_t utcNowSeconds();

    // Frames longer than this count as this long, so a stall does not make game time jump.
    static constexpr double maximumDeltaTime = 1.0 / 3.0;

    struct State {
        double time = 0;
        double deltaTime = 0;
        double unscaledDeltaTime = 0;
        double realtime = 0;
        double lastRealtime = 0;
        float timeScale = 1;
        int64_t frameCount = 0;
        bool started = false;
        // The loop slept on purpose since the last frame: game time keeps up
        // with the whole gap, as it would have over the frames not run.
        bool rested = false;
        std::function<int64_t()> utcSeconds;  // unset: the system clock

        void BeginFrame(double now);
    };
};

}  // namespace engine
