#pragma once

namespace engine {

// Source of real time in seconds. The world reads it once per frame.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;
};

}  // namespace engine
