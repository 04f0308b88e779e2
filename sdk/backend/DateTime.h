#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// A date and time in 100-nanosecond ticks since 0001-01-01T00:00:00, the
// backend's resolution. Whether it is UTC or local wall-clock time is the
// holder's knowledge; differences are plain differences of ticks.
struct DateTime {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    Ticks sinceYearOne{0};

    static DateTime MinValue() { return {}; }
    static DateTime UtcNow();
    static DateTime Now();  // the device's local wall-clock time

    // ISO 8601 as the backend writes it: "YYYY-MM-DDTHH:MM:SS", then 0 to 7
    // fraction digits after a point, then "Z" or nothing (both read as UTC).
    // Absent for anything else, an impossible date included.
    static std::optional<DateTime> Parse(std::string_view text);
    // "YYYY-MM-DDTHH:MM:SS.fffffffZ".
    std::string ToString() const;

    friend Ticks operator-(DateTime a, DateTime b) { return a.sinceYearOne - b.sinceYearOne; }
    friend DateTime operator+(DateTime a, Ticks offset) { return {a.sinceYearOne + offset}; }
    friend auto operator<=>(DateTime, DateTime) = default;
};

}  // namespace sdk
