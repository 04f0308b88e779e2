/*
 * Sends each log line either to an installed sink or to stderr. Debug, Warning and Error all go
 * through Write, which shares the sink, the minimum level and one mutex with the setters.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Function-local statics are built on first use, so logging works even during static
// initialisation elsewhere.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogLine line{level, std::string(message)};
    std::lock_guard lock(logMutex());
    if (currentSink()) {
        // Runs with the mutex held, which keeps lines from several threads apart. The mutex is not
        // recursive, so a sink must not log or call the setters.
        currentSink()(line);
        return;
    }
    // The minimum level filters stderr output alone; a sink has already received its line,
    // whatever the level.
    if (level < minimumLevel()) return;
    std::fprintf(stderr, "%s\n", Format(line).c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(logMutex());
    // An empty sink brings back the stderr output.
    return std::exchange(currentSink(), std::move(sink));
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    minimumLevel() = level;
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

std::string Log::Format(const LogLine& line) {
    std::string text = "[";
    text += LevelName(line.level);
    text += "] ";
    text += line.message;
    return text;
}

}  // namespace engine
