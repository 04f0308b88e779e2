#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// Counters that stop at the ends of int32 instead of wrapping round to the
// other end (a tip count of INT_MAX + 1 would read as -2147483648).
class SaturatingInt {
public:
    static std::int32_t Add(std::int32_t a, std::int32_t b) {
        std::int32_t sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    }
};

}  // namespace engine
