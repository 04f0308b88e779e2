/*
 * Declares a clock whose zero is the moment the object is constructed.
 */
#pragma once

#include <chrono>

#include "engine/core/Clock.h"

namespace engine {

class SystemClock final : public Clock {
public:
    double Now() override;

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
