#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The game's short sound effects, synthesised from sine tones with soft
// attacks and decays, so the build makes them and no recording is shipped.
// Each is mono 16-bit PCM at kSampleRate, under a second, and never clips.
class Effects {
public:
    static constexpr int kSampleRate = 44100;
    using Samples = std::vector<int16_t>;

    struct Effect {
        std::string name;  // the name the game plays it by
        Samples samples;
    };

    static std::vector<Effect> All();

    static Samples Found();      // a rising major third
    static Samples Refused();    // a low, short falling pair
    static Samples Tip();        // a soft high click
    static Samples Completed();  // a rising arpeggio
};

}  // namespace soundgen
