/*
 * Formats a millisecond count as UTC date text.
 */
#include "server/TimeText.h"

#include <ctime>

#include <fmt/format.h>

namespace backend {

std::string TimeText::Format(std::int64_t millisecondsSince1970) {
    std::int64_t seconds = millisecondsSince1970 / 1000;
    std::int64_t milliseconds = millisecondsSince1970 % 1000;
    // Division rounds toward zero, so times before 1970 need a borrow: -1 gives 0 s and -1 ms,
    // then -1 s and 999 ms, which is 23:59:59.999 on 1969-12-31.
    if (milliseconds < 0) {
        milliseconds += 1000;
        seconds -= 1;
    }
    std::time_t time = std::time_t(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
}

}  // namespace backend
