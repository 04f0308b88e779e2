/*
 * Converts between the system clock, ISO 8601 text and ticks counted from year one. The standard
 * calendar types count from 1970, so both directions shift by kDaysToUnixEpoch.
 */
#include "sdk/backend/DateTime.h"

#include <ctime>

#include <fmt/format.h>

namespace sdk {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysToUnixEpoch = 719162;

// Adds the shift before cutting to whole 100-nanosecond ticks. The Unix epoch with no shift gives
// 719162 days, or 621355968000000000 ticks.
DateTime FromSystem(std::chrono::system_clock::time_point point, std::chrono::seconds shift) {
    auto sinceEpoch = std::chrono::duration_cast<DateTime::Ticks>(point.time_since_epoch() + shift);
    return {DateTime::Ticks(days(kDaysToUnixEpoch)) + sinceEpoch};
}

// Needs exactly count digits, with no sign or space. After a false return, value may be unset or
// half read.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime DateTime::UtcNow() { return FromSystem(std::chrono::system_clock::now(), {}); }

DateTime DateTime::Now() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the offset east of UTC in seconds, summer time included; at UTC+1 it adds 3600.
    return FromSystem(std::chrono::system_clock::now(), std::chrono::seconds(local.tm_gmtoff));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year, month, day, hour, minute, second;
    bool shape = ReadDigits(text, 0, 4, year) && text.size() > 4 && text[4] == '-' && ReadDigits(text, 5, 2, month) &&
                 text.size() > 7 && text[7] == '-' && ReadDigits(text, 8, 2, day) && text.size() > 10 &&
                 text[10] == 'T' && ReadDigits(text, 11, 2, hour) && text.size() > 13 && text[13] == ':' &&
                 ReadDigits(text, 14, 2, minute) && text.size() > 16 && text[16] == ':' &&
                 ReadDigits(text, 17, 2, second);
    // The && chain stops at the first mismatch, so the numbers may be read only after this test.
    if (!shape) return std::nullopt;
    size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        size_t digits = 0;
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits)
            fraction = fraction * 10 + (text[at] - '0');
        if (digits == 0 || digits > 7) return std::nullopt;
        // Scales to ticks: ".5" reads as 5 and becomes 5000000, half a second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    if (at < text.size() && text[at] == 'Z') ++at;
    // Refuses leftovers, such as an offset like "+02:00".
    if (at != text.size()) return std::nullopt;

    std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                     std::chrono::day(unsigned(day))};
    // ok() catches dates such as 30 February; a leap second, 60, is refused too.
    if (year < 1 || !date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    auto sinceEpoch = sys_days(date).time_since_epoch() + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                      std::chrono::seconds(second);
    return DateTime{Ticks(days(kDaysToUnixEpoch)) + sinceEpoch + Ticks(fraction)};
}

std::string DateTime::ToString() const {
    auto sinceEpoch = sinceYearOne - Ticks(days(kDaysToUnixEpoch));
    // Floor, not truncation, keeps times before 1970 right: one tick before the epoch is day -1 at
    // 23:59:59.9999999.
    auto day = std::chrono::floor<days>(sinceEpoch);
    std::chrono::year_month_day date{sys_days(day)};
    std::chrono::hh_mm_ss time{sinceEpoch - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

}  // namespace sdk
