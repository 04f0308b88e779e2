/*
 * Keeps an append-only file of records, each one line with a checksum, a space and a payload.
 * Frame writes that form and Read checks it line by line, stopping at the first bad record. Open
 * must succeed before Append, Truncate or Sync can work. size_ tracks the end of the last whole
 * record, so a failed append can be cut back to it.
 */
#include "engine/prefs/PreferenceJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "engine/prefs/Crc32.h"
#include "engine/core/DurableFile.h"
#include "engine/core/Folder.h"

namespace engine {
namespace {

constexpr std::size_t kChecksumDigits = 8;

// The payload of an intact record line (without its newline), or nullopt.
std::optional<std::string_view> CheckedPayload(std::string_view line) {
    // The length test comes first so that the index after it stays in range.
    if (line.size() <= kChecksumDigits || line[kChecksumDigits] != ' ') return std::nullopt;
    std::uint32_t checksum = 0;
    auto parsed = std::from_chars(line.data(), line.data() + kChecksumDigits, checksum, 16);
    // All eight characters must be hex digits; parsing that stops early is refused.
    if (parsed.ec != std::errc() || parsed.ptr != line.data() + kChecksumDigits) return std::nullopt;
    std::string_view payload = line.substr(kChecksumDigits + 1);
    if (Crc32::Of(payload) != checksum) return std::nullopt;
    return payload;
}

}  // namespace

// validBytes moves on only after apply accepts a record, so it always marks the end of the good
// prefix. Two 30-byte records and a 10-byte tail without a newline give records 2, validBytes 60,
// TornTail and faultLine 3.
PreferenceJournal::Replay PreferenceJournal::Read(std::string_view text, const ApplyRecord& apply) {
    Replay replay;
    while (replay.validBytes < text.size()) {
        const int line = replay.records + 1;
        const std::size_t newline = text.find('\n', replay.validBytes);
        if (newline == std::string_view::npos) {
            replay.end = End::TornTail;
            replay.faultLine = line;
            replay.fault = "incomplete record";
            return replay;
        }
        auto payload = CheckedPayload(text.substr(replay.validBytes, newline - replay.validBytes));
        if (!payload || !apply(*payload)) {
            replay.end = End::Corrupt;
            replay.faultLine = line;
            // A payload here passed its checksum but was refused by apply.
            replay.fault = payload ? "not a preference change" : "damaged record";
            return replay;
        }
        replay.validBytes = newline + 1;
        ++replay.records;
    }
    return replay;
}

PreferenceJournal::~PreferenceJournal() { Close(); }

bool PreferenceJournal::Open(const Folder& folder, std::string_view name, std::string& error) {
    Close();
    fd_ = folder.OpenForAppend(name, 0600, error);
    struct stat info {};
    if (fd_ < 0) return false;
    if (::fstat(fd_, &info) != 0) {
        error = fmt::format("cannot open {}: {}", folder.PathOf(name).string(), DurableFile::LastError());
        Close();
        return false;
    }
    // Appends continue after existing records, so the cut-back point starts at the file's present
    // length.
    size_ = static_cast<std::size_t>(info.st_size);
    return true;
}

bool PreferenceJournal::Append(std::string_view payload, std::string& error) {
    if (fd_ < 0) {
        error = "the journal is not open";
        return false;
    }
    const std::string record = Frame(payload);
    if (!DurableFile::WriteAll(fd_, record)) {
        error = DurableFile::LastError();
        // Without this cut, the next record would join the fragment on one line and be read as
        // damaged.
        if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0)
            error += "; the partial record could not be cut back: " + DurableFile::LastError();
        return false;
    }
    size_ += record.size();
    return true;
}

bool PreferenceJournal::Truncate(std::size_t size, std::string& error) {
    if (fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        error = fd_ < 0 ? "the journal is not open" : DurableFile::LastError();
        return false;
    }
    // Changed only on success, so a later failed Append cuts back to the right place.
    size_ = size;
    return true;
}

bool PreferenceJournal::Sync(std::string& error) {
    if (fd_ < 0 || ::fsync(fd_) != 0) {
        error = fd_ < 0 ? "the journal is not open" : DurableFile::LastError();
        return false;
    }
    return true;
}

// The payload must hold no newline, since Read ends a record there. Zero padding keeps the space
// at index 8: checksum 1f is written as 0000001f.
std::string PreferenceJournal::Frame(std::string_view payload) {
    return fmt::format("{:08x} {}\n", Crc32::Of(payload), payload);
}

void PreferenceJournal::Close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the journal closed, so a repeated Close does not close a descriptor that may since
    // have been reused.
    fd_ = -1;
    size_ = 0;
}

}  // namespace engine
