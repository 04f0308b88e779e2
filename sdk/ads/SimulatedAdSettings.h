#pragma once

namespace sdk {

// How the simulated ad network behaves: whether loads fill, how many of the
// first rewarded-video loads fail, and the timings of loads and full-screen ads.
struct SimulatedAdSettings {
    bool fill = true;
    int failedLoads = 0;
    double loadSeconds = 2;
    double videoSeconds = 15;
    // A full-screen ad offers its close button after this long; closing a rewarded video early pays nothing.
    double skippableAfterSeconds = 5;

    friend bool operator==(const SimulatedAdSettings&, const SimulatedAdSettings&) = default;
};

}  // namespace sdk
