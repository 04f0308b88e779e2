#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

// Captures every log line while alive. On destruction it fails the running
// test for each warning or error line that no Expect() or Allow() accounted
// for, and for each Expect() that no line ever matched.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A line of this level containing `fragment` must come, once or more.
    void Expect(engine::LogLevel level, std::string_view fragment);
    // A line of this level containing `fragment` may come.
    void Allow(engine::LogLevel level, std::string_view fragment);

    bool Contains(engine::LogLevel level, std::string_view fragment) const;
    int Count(engine::LogLevel level, std::string_view fragment) const;
    // The lines since the last Clear(); the checks at the end still see them all.
    std::span<const engine::LogLine> lines() const;
    void Clear() { firstShown_ = lines_.size(); }

private:
    struct Pattern {
        engine::LogLevel level;
        std::string fragment;
        bool required;
        bool Matches(const engine::LogLine& line) const;
    };

    void FailUnaccountedLines() const;
    void FailMissingLines() const;

    std::vector<engine::LogLine> lines_;
    size_t firstShown_ = 0;
    std::vector<Pattern> patterns_;
    engine::Log::Sink previous_;
};

}  // namespace testing_support
