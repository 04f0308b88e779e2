#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Folder;

// The append-only log of changes made since the last save. Each record is one
// line, "<crc32 as 8 hex digits> <payload>\n", written with a single write():
// a killed process keeps every record the kernel accepted, and a record cut
// short by the kill shows as a last line with no newline. No fsync per
// record: Sync() is called where the game flushes, so a power cut may lose
// the records since then, never the saved file.
class PreferenceJournal {
public:
    enum class End {
        Clean,     // every record was intact
        TornTail,  // the last record has no newline: an interrupted append, not damage
        Corrupt,   // any other bad record, or a payload that is no change
    };

    struct Replay {
        End end = End::Clean;
        std::size_t validBytes = 0;  // length of the intact records before the fault
        int records = 0;             // intact records handed to `apply`
        int faultLine = 0;           // 1-based
        std::string fault;
    };

    // Returns false when the payload is not a change it understands.
    using ApplyRecord = std::function<bool(std::string_view payload)>;

    // Hands each intact record's payload, in order, to `apply`, stopping at the first fault.
    static Replay Read(std::string_view text, const ApplyRecord& apply);

    PreferenceJournal() = default;
    ~PreferenceJournal();
    PreferenceJournal(const PreferenceJournal&) = delete;
    PreferenceJournal& operator=(const PreferenceJournal&) = delete;

    // Opens `name` in `folder` for appending, creating it (0600) when absent.
    bool Open(const Folder& folder, std::string_view name, std::string& error);
    // On failure the journal is cut back to where it was, so no partial record stays behind.
    bool Append(std::string_view payload, std::string& error);
    bool Truncate(std::size_t size, std::string& error);
    bool Sync(std::string& error);
    std::size_t size() const { return size_; }

    // The line Append writes for `payload`.
    static std::string Frame(std::string_view payload);

private:
    void Close();

    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace engine
