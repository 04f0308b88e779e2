#pragma once

#include <cstdint>
#include <string>

namespace backend {

// Dates on the wire: "YYYY-MM-DDTHH:MM:SS.mmmZ", UTC.
class TimeText {
public:
    static std::string Format(std::int64_t millisecondsSince1970);
    // What the protocol sends for "never" (a first login's LastLoginTime).
    static constexpr const char* never = "0001-01-01T00:00:00.000Z";
};

}  // namespace backend
