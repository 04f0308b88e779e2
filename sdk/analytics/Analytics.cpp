/*
 * Records analytics events in memory and appends each as one JSON line to a file. CustomEvent
 * stamps an event, stores it, adds its line to a pending buffer and calls Flush, which does
 * nothing until Open has set the path. Whatever Flush cannot write stays in the buffer for the
 * next call, so lines reach the file in the order sent.
 */
#include "sdk/analytics/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace sdk {
namespace {

// An empty file path means Open has not been called. The recorded events are separate from the
// unwritten text, so writing to the file never removes them from memory.
struct State {
    std::vector<Analytics::Record> recorded;
    std::filesystem::path file;
    std::string unwritten;  // whole lines not yet in the file
    bool warned = false;
};

State state;

std::string UtcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Taken from the same clock reading as the seconds, so the two parts cannot disagree. A count
    // of 1042 ms leaves 42, printed as ".042".
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return fmt::format("{}.{:03}Z", text, millis);
}

// A crash during an earlier append can leave a torn last line; starting on a
// fresh line keeps every new line whole.
bool EndsMidLine(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char last = '\n';
    // On an empty file the seek before the start fails, so it counts as not torn, as does a file
    // that cannot be opened.
    bool torn = ::lseek(fd, -1, SEEK_END) >= 0 && ::read(fd, &last, 1) == 1 && last != '\n';
    ::close(fd);
    return torn;
}

// Appends what it can; returns the number of bytes written, or -1 with errno set.
ssize_t Append(const std::filesystem::path& file, const std::string& text) {
    // O_APPEND puts each write at the current end, O_NOFOLLOW refuses a symbolic link as the file
    // itself, and 0600 limits a newly created file to its owner. The folder must already exist.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    ssize_t written;
    do {
        written = ::write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    // close may change errno, and Flush reports the error of the write.
    int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

[[maybe_unused]] const bool resetRegistered = (engine::StaticState::RegisterReset([] { state = State(); }), true);

}  // namespace

void Analytics::Open(const std::filesystem::path& folder) {
    std::filesystem::path file = folder / fileName;
    if (!state.file.empty()) {
        engine::Log::Warning(fmt::format("Analytics: already writing to {}; not switching to {}", state.file.string(),
                                         file.string()));
        return;
    }
    state.file = file;
    // The newline goes before events sent earlier. With none waiting, it is written alone and ends
    // the torn line.
    if (EndsMidLine(file)) state.unwritten = "\n" + state.unwritten;
    Flush();
}

void Analytics::CustomEvent(std::string name, Parameters params) {
    state.recorded.push_back({UtcNow(), std::move(name), std::move(params)});
    state.unwritten += Line(state.recorded.back());
    Flush();
}

const std::vector<Analytics::Record>& Analytics::RecordedEvents() { return state.recorded; }

std::filesystem::path Analytics::filePath() { return state.file; }

// Each value keeps its JSON type, and an event without parameters gets an empty object. Line
// breaks inside strings are escaped by dump, so a record stays on one line.
std::string Analytics::Line(const Record& record) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : record.params)
        std::visit([&params, &key](const auto& v) { params[key] = v; }, value);
    nlohmann::json line = {{"time", record.time}, {"event", record.name}, {"params", std::move(params)}};
    // Text that is not valid UTF-8 is replaced rather than losing the event.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Analytics::Flush() {
    if (state.file.empty() || state.unwritten.empty()) return;
    ssize_t written = Append(state.file, state.unwritten);
    // After a short write only the written bytes go: if 60 of 100 are written, the other 40 stay,
    // and the next append continues the line where it broke off.
    if (written > 0) state.unwritten.erase(0, size_t(written));
    if (written >= 0 || state.warned) return;
    state.warned = true;
    engine::Log::Warning(fmt::format("Analytics: cannot write {}: {}; events are kept in memory",
                                     state.file.string(), std::strerror(errno)));
}

}  // namespace sdk
