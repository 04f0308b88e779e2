/*
 * Keeps typed preferences in memory and on disk as two files: a snapshot of the whole map and a
 * journal of the changes since. A setter or delete goes through Change, which encodes it, applies
 * it to the map and appends it to the journal, or holds the record back while a group is open.
 * Construction runs the other way: the snapshot fills the map, the journal is replayed over it by
 * the same Apply, and then the journal is opened for new records. Save syncs the journal, replaces
 * the snapshot and empties the journal, and that order must stay.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cassert>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceCodec.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxFileBytes = 16 << 20;
// Far above the compaction size, because the journal keeps growing past that while the snapshot
// cannot be written.
constexpr std::size_t kMaxJournalBytes = 64 << 20;
constexpr std::size_t kCompactJournalBytes = 1 << 20;
constexpr int kReadAttempts = 3;
constexpr auto kRetryPause = std::chrono::milliseconds(50);
constexpr mode_t kFileMode = 0600;

Folder OpenFolder(const fs::path& path) {
    std::string error;
    auto folder = Folder::Open(path, true, error);
    if (!folder) throw std::runtime_error("Cannot open the preference folder: " + error);
    return std::move(*folder);
}

}  // namespace

// The snapshot must be loaded first, since journal records are changes made on top of it. An
// unusable folder or a read that keeps failing throws from here, so no store exists then.
PreferenceStore::PreferenceStore(fs::path folder)
    : folder_(OpenFolder(folder)), filePath_(folder / kFileName), journalPath_(folder / kJournalName) {
    LoadFile();
    ReplayJournal();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, PreferenceValue(std::in_place_type<std::int32_t>, value));
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get(key, defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // A std::string is made from a string_view only explicitly, so the variant's alternative is
    // named here.
    Set(key, PreferenceValue(std::in_place_type<std::string>, value));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    // Get looks for the kind its default has, so the view becomes a std::string first.
    return Get(key, std::string(defaultValue));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, PreferenceValue(std::in_place_type<float>, value));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }

void PreferenceStore::SetBool(std::string_view key, bool value) {
    Set(key, PreferenceValue(std::in_place_type<bool>, value));
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const { return Get(key, defaultValue); }

// True whatever kind the key holds, so a typed getter may still return its default for a key found
// here.
bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Deleting a key that is not there leaves the map alone but still writes a record.
void PreferenceStore::DeleteKey(std::string_view key) {
    Change({PreferenceChange::Kind::Delete, std::string(key), {}});
}

void PreferenceStore::DeleteAll() { Change({PreferenceChange::Kind::DeleteAll, {}, {}}); }

bool PreferenceStore::Save() {
    if (groupDepth_ > 0) {
        // The group's changes are in the map already but not in the journal; a snapshot written
        // now could keep half a group after a kill.
        saveWhenGroupEnds_ = true;
        return true;
    }
    std::string error;
    // Synced first: should the file not be written, the journal still holds every change.
    if (!journal_.Sync(error) && !appendFailing_)
        Log::Warning(fmt::format("Cannot sync the preference journal {}: {}", journalPath_.string(), error));
    // Leaves before the truncation: the file may still be the old one, and the journal then holds
    // what it lacks.
    if (!WriteFile()) return false;
    // The new file already holds every journalled change and replaying them
    // again changes nothing, so a crash before this truncation is harmless.
    if (!journal_.Truncate(0, error))
        Log::Warning(fmt::format("Cannot empty the preference journal {}: {}", journalPath_.string(), error));
    return true;
}

template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // Null when the key holds another kind: after SetInt("volume", 3), GetFloat("volume", 0.5f)
    // gives 0.5, with no conversion.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    Change({PreferenceChange::Kind::Set, std::string(key), std::move(value)});
}

void PreferenceStore::Change(PreferenceChange change) {
    // Encoded before Apply, which moves the key and value out of the change. A change that cannot
    // be encoded reaches neither the map nor the journal, so the two stay in step.
    auto payload = PreferenceCodec::EncodeChange(change);
    if (!payload) {
        Log::Error(fmt::format("Preference key \"{}\": the key or its text is not valid UTF-8; not stored",
                               change.key));
        return;
    }
    Apply(std::move(change));
    if (groupDepth_ > 0)
        groupPayloads_.push_back(std::move(*payload));
    else
        Append(*payload);
}

// Runs only with no group open, so the Save below is carried out and not put off. A failed append
// is reported but not undone in the map; one success makes the next failure worth logging again.
void PreferenceStore::Append(const std::string& payload) {
    std::string error;
    if (journal_.Append(payload, error))
        appendFailing_ = false;
    else
        ReportAppendFailure(error);
    if (journal_.size() > kCompactJournalBytes) Save();
}

void PreferenceStore::BeginGroup() { ++groupDepth_; }

void PreferenceStore::EndGroup() {
    assert(groupDepth_ > 0 && "EndGroup without BeginGroup");
    // An inner end only lowers the depth: 2 becomes 1 and returns, 1 becomes 0 and goes on. With
    // asserts compiled out, a surplus call returns before the depth can turn negative.
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    // A lone change needs no group around it to be kept whole, so it goes out as a plain record;
    // an empty group writes nothing.
    if (groupPayloads_.size() == 1)
        Append(groupPayloads_.front());
    else if (!groupPayloads_.empty())
        Append(PreferenceCodec::EncodeGroup(groupPayloads_));
    groupPayloads_.clear();
    // Comes after the append, so the journal Save syncs already holds the group. The result is
    // dropped: the caller was told true earlier, and a failure shows only in the log.
    if (std::exchange(saveWhenGroupEnds_, false)) Save();
}

// Live changes and replayed ones both pass here, so a replay rebuilds the same map. Replaying over
// a newer snapshot is harmless: with a = 2 saved, the records a = 1 and a = 2 set it to 1 and then
// back to 2.
void PreferenceStore::Apply(PreferenceChange change) {
    switch (change.kind) {
        case PreferenceChange::Kind::Set:
            values_.insert_or_assign(std::move(change.key), std::move(change.value));
            break;
        case PreferenceChange::Kind::Delete: values_.erase(change.key); break;
        case PreferenceChange::Kind::DeleteAll: values_.clear(); break;
    }
}

// Returns any status but Failed, which is retried and ends in an exception, so callers handle only
// missing, read and unusable files.
Folder::ReadResult PreferenceStore::ReadStored(std::string_view name, std::size_t maxBytes) const {
    for (int attempt = 1;; ++attempt) {
        auto file = folder_.Read(name, maxBytes);
        if (file.status != Folder::ReadResult::Status::Failed) return file;
        // A refused read says nothing about the file: it is left where it is.
        if (attempt == kReadAttempts)
            throw std::runtime_error(fmt::format(
                "Cannot read the preference file {}: {} (tried {} times). The file was left as it is; check the "
                "disk and the file's permissions, then start again.",
                folder_.PathOf(name).string(), file.error, kReadAttempts));
        // Waits 50 ms, then 100 ms; the third failure throws without a pause.
        std::this_thread::sleep_for(kRetryPause * attempt);
    }
}

void PreferenceStore::MoveAsideCorrupt(std::string_view name, std::string_view fault, std::string_view outcome) {
    const fs::path path = folder_.PathOf(name);
    std::string error;
    if (auto aside = folder_.MoveAside(name, error)) {
        Log::Warning(fmt::format("Preference file {} is corrupt ({}); moved it to {}; {}", path.string(), fault,
                                 folder_.PathOf(*aside).string(), outcome));
    } else {
        Log::Error(fmt::format("Preference file {} is corrupt ({}) and could not be moved aside ({}); {}",
                               path.string(), fault, error, outcome));
    }
}

void PreferenceStore::LoadFile() {
    auto file = ReadStored(kFileName, kMaxFileBytes);
    if (file.status == Folder::ReadResult::Status::Missing) return;
    // Starts with the read's own reason, for a file refused before its contents could be decoded.
    std::string fault = file.error;
    if (file.status == Folder::ReadResult::Status::Read) {
        auto values = PreferenceCodec::DecodeFile(file.contents, fault);
        if (values) {
            // The map is replaced only by a file that decoded as a whole, never by part of one.
            values_ = std::move(*values);
            return;
        }
    }
    MoveAsideCorrupt(kFileName, fault, "starting from defaults");
}

void PreferenceStore::ReplayJournal() {
    auto file = ReadStored(kJournalName, kMaxJournalBytes);
    PreferenceJournal::Replay replay;
    if (file.status == Folder::ReadResult::Status::Read) {
        replay = PreferenceJournal::Read(file.contents, [this](std::string_view payload) {
            // The whole record is decoded before its first change is applied, so a group with a
            // bad member changes nothing.
            auto changes = PreferenceCodec::DecodeRecord(payload);
            if (!changes) return false;
            for (auto& change : *changes) Apply(std::move(change));
            return true;
        });
    } else if (file.status != Folder::ReadResult::Status::Missing) {
        replay.end = PreferenceJournal::End::Corrupt;
        replay.fault = file.error;
    }
    // Has to come before OpenJournal: once the damaged file is moved aside, the open creates a
    // fresh journal.
    if (replay.end == PreferenceJournal::End::Corrupt) RecoverFromCorruptJournal(replay);
    OpenJournal();
    if (replay.end != PreferenceJournal::End::TornTail) return;
    // A record cut short by a kill was never complete; drop it so new records
    // do not land behind it.
    Log::Debug(fmt::format("Preference journal {}: dropped an incomplete last record (line {})",
                           journalPath_.string(), replay.faultLine));
    std::string error;
    // With two intact records of 40 bytes and a torn one of 15 behind them, validBytes is 80 and
    // the 95-byte journal is cut to 80.
    if (!journal_.Truncate(replay.validBytes, error))
        Log::Error(fmt::format("Cannot cut the incomplete last record off the preference journal {}: {}",
                               journalPath_.string(), error));
}

void PreferenceStore::RecoverFromCorruptJournal(const PreferenceJournal::Replay& replay) {
    // Save what the intact records gave before moving the journal away: a crash
    // in between only replays the same records over it again. A failed save is
    // logged and leaves the values in memory for the next Save().
    WriteFile();
    // faultLine is 0 when the file was refused before any record was looked at; the message then
    // names no line.
    std::string fault = replay.faultLine ? fmt::format("line {}: {}", replay.faultLine, replay.fault) : replay.fault;
    MoveAsideCorrupt(kJournalName, fault, fmt::format("kept the {} changes before the fault", replay.records));
}

// A journal that cannot be opened does not stop the store: changes live in memory and reach the
// disk by Save.
void PreferenceStore::OpenJournal() {
    std::string error;
    if (journal_.Open(folder_, kJournalName, error)) return;
    ReportAppendFailure(error);
}

// Leaves the journal alone, as RecoverFromCorruptJournal calls this before the journal is open.
bool PreferenceStore::WriteFile() {
    std::string error;
    if (folder_.Replace(kFileName, PreferenceCodec::EncodeFile(values_), kFileMode, error)) return true;
    Log::Error(fmt::format("Cannot save preferences to {}: {}", filePath_.string(), error));
    return false;
}

// Logs the first of a row of failures only, so a full disk does not bring one error per change.
void PreferenceStore::ReportAppendFailure(const std::string& error) {
    if (!appendFailing_)
        Log::Error(fmt::format("Cannot append to the preference journal {}: {}; changes are kept in memory until "
                               "the next save",
                               journalPath_.string(), error));
    appendFailing_ = true;
}

}  // namespace engine
