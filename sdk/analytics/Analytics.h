#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// Named custom events with parameters, appended as JSON lines
// {"time": "<UTC ISO-8601>", "event": name, "params": {...}} to analytics.jsonl
// in the folder given to Open, and kept in memory for tests to read back.
// Events sent before Open are written when it opens. A file that cannot be
// written costs one warning; its events stay in memory and are written by a
// later event once the file accepts them. Main thread only.
class Analytics {
public:
    using Value = std::variant<std::string, std::int64_t, double, bool>;
    using Parameters = std::map<std::string, Value>;

    struct Record {
        std::string time;
        std::string name;
        Parameters params;
    };

    static constexpr const char* fileName = "analytics.jsonl";

    // The folder is set once; later calls warn and change nothing.
    static void Open(const std::filesystem::path& folder);
    static void CustomEvent(std::string name, Parameters params = {});

    // Every event since the last reset, in the order sent.
    static const std::vector<Record>& RecordedEvents();
    // The log file, empty before Open.
    static std::filesystem::path filePath();

private:
    static std::string Line(const Record& record);
    static void Flush();
};

}  // namespace sdk
