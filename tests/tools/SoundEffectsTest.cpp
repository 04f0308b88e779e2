/*
 * Runs every built-in effect through the same limits on length, loudness and ending, with the
 * effect's name attached to a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Effects.h"

using soundgen::Effects;

TEST(SoundEffectsTest, EachEffectIsShortAudibleAndNeverClips) {
    for (const auto& effect : Effects::All()) {
        SCOPED_TRACE(effect.name);
        double seconds = double(effect.samples.size()) / Effects::kSampleRate;
        EXPECT_GT(seconds, 0.05);
        EXPECT_LT(seconds, 1.0);
        int peak = 0;
        // Widened to int first, so that a sample of -32768 yields 32768 and fails the clipping
        // limit.
        for (int16_t sample : effect.samples) peak = std::max(peak, std::abs(int(sample)));
        EXPECT_GT(peak, 32767 / 8) << "audible";
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_LT(std::abs(int(effect.samples.back())), 32767 / 50) << "ends in a click";
    }
}
