#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Captures every log line while alive. On destruction it fails the running
// test for each warning or error line that no Expect() call accounted for.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Declares that a line of this level containing `fragment` is expected.
    void Expect(engine::LogLevel level, std::string_view fragment);

    bool Contains(engine::LogLevel level, std::string_view fragment) const;
    int Count(engine::LogLevel level, std::string_view fragment) const;
    const std::vector<engine::LogLine>& lines() const { return lines_; }
    void Clear() { lines_.clear(); }

private:
    std::vector<engine::LogLine> lines_;
    std::vector<std::pair<engine::LogLevel, std::string>> expected_;
    engine::Log::Sink previous_;
};

}  // namespace testing_support
