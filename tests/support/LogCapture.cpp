#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace testing_support {

LogCapture::LogCapture() {
    previous_ = engine::Log::SetSink([this](const engine::LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::Log::SetSink(std::move(previous_));
    for (const auto& line : lines_) {
        if (line.level == engine::LogLevel::Debug) continue;
        bool accounted = false;
        for (const auto& [level, fragment] : expected_)
            accounted = accounted || (level == line.level && line.message.find(fragment) != std::string::npos);
        if (!accounted) ADD_FAILURE() << "unexpected log line: " << engine::Log::Format(line);
    }
}

void LogCapture::Expect(engine::LogLevel level, std::string_view fragment) {
    expected_.emplace_back(level, std::string(fragment));
}

bool LogCapture::Contains(engine::LogLevel level, std::string_view fragment) const {
    return Count(level, fragment) > 0;
}

int LogCapture::Count(engine::LogLevel level, std::string_view fragment) const {
    int count = 0;
    for (const auto& line : lines_)
        if (line.level == level && line.message.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace testing_support
