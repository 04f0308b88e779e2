#pragma once

#include <array>
#include <cstdint>

namespace engine {

// One colour blended at one alpha (1..254) into frame pixels whose channels
// sit at the given shifts: each channel's result is looked up, not worked out,
// for the long runs of a translucent fill such as a veil over the screen.
class MixTable {
public:
    struct Channel {
        uint8_t source;
        int shift;
    };

    // What blending `source` over `target` at `alpha` of 255 gives, rounded.
    static uint32_t MixChannel(uint8_t source, uint32_t target, int alpha) {
        return (source * alpha + target * (255 - alpha) + 127) / 255;
    }

    MixTable(uint32_t colour, int alpha, std::array<Channel, 3> channels) : colour_(colour), alpha_(alpha) {
        for (size_t c = 0; c < channels.size(); ++c) {
            shifts_[c] = channels[c].shift;
            for (uint32_t target = 0; target < 256; ++target)
                results_[c][target] = static_cast<uint8_t>(MixChannel(channels[c].source, target, alpha));
        }
    }

    bool Blends(uint32_t colour, int alpha) const { return colour == colour_ && alpha == alpha_; }

    uint32_t Mixed(uint32_t pixel) const {
        uint32_t mixed = 0;
        for (size_t c = 0; c < shifts_.size(); ++c)
            mixed |= uint32_t{results_[c][(pixel >> shifts_[c]) & 0xFF]} << shifts_[c];
        return mixed;
    }

private:
    uint32_t colour_;
    int alpha_;
    std::array<int, 3> shifts_;
    std::array<std::array<uint8_t, 256>, 3> results_;
};

}  // namespace engine
