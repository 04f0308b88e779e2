/*
 * Checks that 32-bit addition clamps at both limits instead of overflowing.
 */
#include "engine/core/SaturatingInt.h"

#include <gtest/gtest.h>

namespace {

TEST(SaturatingIntTest, StopsAtEitherEndAndAddsPlainlyBetween) {
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t a, b, sum;
    };
    // kMax - 2 plus 5 would pass the end by 3 and stops at kMax, while kMax plus kMin is an
    // ordinary -1.
    for (auto [a, b, sum] : {Case{kMax, 1, kMax}, Case{kMax - 2, 5, kMax}, Case{kMin, -1, kMin}, Case{3, -1, 2},
                             Case{kMax, kMin, -1}, Case{-5, 6, 1}})
        EXPECT_EQ(engine::SaturatingInt::Add(a, b), sum) << a << " + " << b;
}

}  // namespace
