/*
 * Swaps a sink of its own into the engine's log and keeps what arrives, then judges it on
 * destruction. Expect and Allow add to one list of patterns that differ only in `required`. The
 * two closing checks walk the data in opposite directions: lines that no pattern matches, then
 * required patterns that no line matches. Matching waits until then, so an Expect may come after
 * its line.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace testing_support {

LogCapture::LogCapture() {
    previous_ = engine::Log::SetSink([this](const engine::LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    // The earlier sink goes back before the checks, so a line logged from here on no longer
    // reaches this object as it goes away.
    engine::Log::SetSink(std::move(previous_));
    FailUnaccountedLines();
    FailMissingLines();
}

void LogCapture::FailUnaccountedLines() const {
    for (const auto& line : lines_) {
        if (line.level == engine::LogLevel::Debug) continue;
        const bool accounted =
            std::any_of(patterns_.begin(), patterns_.end(), [&](const Pattern& p) { return p.Matches(line); });
        if (!accounted) ADD_FAILURE() << "unexpected log line: " << engine::Log::Format(line);
    }
}

void LogCapture::FailMissingLines() const {
    for (const auto& pattern : patterns_) {
        if (!pattern.required) continue;
        const bool came =
            std::any_of(lines_.begin(), lines_.end(), [&](const engine::LogLine& l) { return pattern.Matches(l); });
        if (!came)
            ADD_FAILURE() << "expected log line never came: "
                          << engine::Log::Format({pattern.level, pattern.fragment});
    }
}

bool LogCapture::Pattern::Matches(const engine::LogLine& line) const {
    // The level must be equal, not merely as high. An empty fragment matches any message of that
    // level.
    return line.level == level && line.message.find(fragment) != std::string::npos;
}

void LogCapture::Expect(engine::LogLevel level, std::string_view fragment) {
    patterns_.push_back({level, std::string(fragment), true});
}

void LogCapture::Allow(engine::LogLevel level, std::string_view fragment) {
    patterns_.push_back({level, std::string(fragment), false});
}

std::span<const engine::LogLine> LogCapture::lines() const {
    // The span points into lines_, so a line captured later can reallocate the vector and leave it
    // dangling.
    return std::span<const engine::LogLine>(lines_).subspan(firstShown_);
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view fragment) const {
    return Count(level, fragment) > 0;
}

int LogCapture::Count(engine::LogLevel level, std::string_view fragment) const {
    const Pattern pattern{level, std::string(fragment), false};
    return int(std::count_if(lines().begin(), lines().end(), [&](const engine::LogLine& l) { return pattern.Matches(l); }));
}

}  // namespace testing_support
