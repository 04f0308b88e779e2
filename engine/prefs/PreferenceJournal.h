#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The append-only log of changes made since the last save. Each record is one
// line, "<crc32 as 8 hex digits> <payload>\n", written with a single write():
// a killed process keeps every record the kernel accepted, and a record cut
// short by the kill shows as a bad last line. No fsync per record, so a power
// cut may lose the newest records, never the saved file.
class PreferenceJournal {
public:
    enum class End {
        Clean,     // every record was intact
        TornTail,  // the last record was cut short: an interrupted append, not damage
        Corrupt,   // a bad record before the last one, a payload that is no change, or an unreadable file
    };

    struct Replay {
        End end = End::Clean;
        std::size_t validBytes = 0;  // length of the intact records before the fault
        int records = 0;             // intact records handed to `apply`
        int faultLine = 0;           // 1-based; 0 when the file could not be read
        std::string fault;
    };

    // Returns false when the payload is not a change it understands.
    using ApplyRecord = std::function<bool(std::string_view payload)>;

    // Hands each intact record's payload, in order, to `apply`, stopping at the first fault.
    static Replay Read(const std::filesystem::path& path, const ApplyRecord& apply);

    PreferenceJournal() = default;
    ~PreferenceJournal();
    PreferenceJournal(const PreferenceJournal&) = delete;
    PreferenceJournal& operator=(const PreferenceJournal&) = delete;

    // Opens `path` for appending, creating it when absent.
    bool Open(const std::filesystem::path& path, std::string& error);
    // On failure the journal is cut back to where it was, so no partial record stays behind.
    bool Append(std::string_view payload, std::string& error);
    bool Truncate(std::size_t size, std::string& error);

    // The line Append writes for `payload`.
    static std::string Frame(std::string_view payload);

private:
    void Close();

    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace engine
