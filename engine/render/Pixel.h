#pragma once

#include <cstdint>

namespace engine {

// One pixel of a rendered frame, 0..255 per channel.
struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    friend bool operator==(Pixel, Pixel) = default;
};

}  // namespace engine
