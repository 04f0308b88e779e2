#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/render/SdlAudio.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// A tenth of a second of 16-bit mono silence at 44.1 kHz.
std::string ShortWave() {
    const uint32_t rate = 44100, bytes = 4410 * 2;
    std::string wave;
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) wave.push_back(char((value >> (8 * i)) & 0xff));
    };
    wave += "RIFF";
    put(36 + bytes, 4);
    wave += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    wave += "data";
    put(bytes, 4);
    wave.append(bytes, '\0');
    return wave;
}

// SDL's dummy driver plays in real time while the world's clock is driven by
// hand: frames run, a clock step each, until the device has closed (bounded).
class SdlAudioTest : public testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    SdlAudioTest() { world.Step(); }

    void Frames(double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.5) {
            clock.Advance(0.5);
            world.Step();
        }
    }

    // Half a second of world time a try; the device lets go once it has played out.
    bool ClosesOnceSilent() {
        for (int tries = 0; tries < 300 && audio.deviceOpen(); ++tries) {
            Frames(0.5);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !audio.deviceOpen();
    }

    testing_support::TempFolder folder;
    const bool effectWritten = (folder.Write("tap.wav", ShortWave()), true);  // before the audio reads it
    World world;
    ManualClock& clock = world.UseManualClock();
    SdlAudio audio{folder.path()};
};

TEST_F(SdlAudioTest, TheDeviceIsOpenOnlyWhileEffectsPlayAndForTheHoldAfter) {
    EXPECT_FALSE(audio.deviceOpen()) << "nothing played yet";
    audio.Play("tap");
    ASSERT_TRUE(audio.deviceOpen());

    Frames(SdlAudio::kHoldOpenSeconds - 2);
    audio.Play("tap");
    Frames(SdlAudio::kHoldOpenSeconds - 2);
    EXPECT_TRUE(audio.deviceOpen()) << "the second effect starts the hold again";
    EXPECT_TRUE(ClosesOnceSilent());

    audio.Play("tap");
    EXPECT_TRUE(audio.deviceOpen()) << "the next effect opens it again";
}

}  // namespace
