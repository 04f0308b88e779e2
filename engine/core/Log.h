#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string message;
};

// The engine's log: debug, warning and error lines. By default lines go to
// stderr as "[level] message"; a sink (tests, the app) can take them instead.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Debug(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Returns the previous sink, so a scope can put it back.
    static Sink SetSink(Sink sink);
    static void SetMinimumLevel(LogLevel level);

    static std::string Format(const LogLine& line);
    static std::string_view LevelName(LogLevel level);
};

}  // namespace engine
