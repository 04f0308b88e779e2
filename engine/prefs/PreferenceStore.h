#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Folder.h"
#include "engine/prefs/PreferenceChange.h"
#include "engine/prefs/PreferenceJournal.h"
#include "engine/prefs/PreferenceValue.h"

namespace engine {

// The persistent preference store: text keys (UTF-8) holding an int32, a text,
// a float or a bool, kept in a data folder.
//
// - Save() writes the whole store to prefs.json (via a temp file, fsync, rename,
//   folder fsync), so a crash during a save leaves the old file or the new one.
// - Every Set/Delete/DeleteAll also appends one record to prefs.journal, which
//   the next open replays over prefs.json: a change survives the process being
//   killed before any Save. Save empties the journal.
// - Changes made between BeginGroup() and the matching EndGroup() (groups
//   nest) reach the journal as one checksummed record when the outermost
//   group ends: a kill keeps all of them or none. A Save() asked for inside a
//   group happens when it ends. Records written before groups existed replay
//   as they always did.
// - Save() syncs the journal before it writes the file, so after a power cut
//   nothing made before the last Save() is lost. A journal grown past 1 MiB
//   is folded into the file by a Save() of its own.
// - The destructor does NOT save; the app calls Save() at a normal quit (and
//   whenever a change must be on disk at once).
// - A damaged prefs.json or prefs.journal (anything that does not parse or is
//   out of range, too large or too deep, a link or no file) is renamed to
//   "<name>.corrupt-<time>" with a warning, never deleted; the store then
//   starts from defaults (a damaged journal keeps the changes before the
//   fault). Only a last journal record with no newline, what a kill during an
//   append leaves, is dropped quietly.
// - A read the system refuses (EIO, EACCES, ...) is tried again; when it keeps
//   failing the constructor throws std::runtime_error naming the file, which
//   stays where it is.
// - Files are reached through the folder's descriptor and never through a
//   link; they are created 0600, the folder 0700.
//
// One store per folder and process; not thread-safe (main thread).
class PreferenceStore {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kJournalName = "prefs.journal";

    // Creates the folder when absent and loads what it holds.
    explicit PreferenceStore(std::filesystem::path folder);
    ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A typed get of a missing key, or of a key holding another kind, returns the default.
    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetBool(std::string_view key, bool value);
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // False, with an error logged, when the file cannot be written; the values
    // stay in memory and in the journal. Inside a group it is only noted
    // (true) and runs when the group ends.
    bool Save();

    void BeginGroup();
    void EndGroup();

    const std::filesystem::path& FilePath() const { return filePath_; }
    const std::filesystem::path& JournalPath() const { return journalPath_; }

private:
    template <typename T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, PreferenceValue value);
    void Change(PreferenceChange change);
    void Append(const std::string& payload);
    void Apply(PreferenceChange change);

    Folder::ReadResult ReadStored(std::string_view name, std::size_t maxBytes) const;
    void MoveAsideCorrupt(std::string_view name, std::string_view fault, std::string_view outcome);
    void LoadFile();
    void ReplayJournal();
    void RecoverFromCorruptJournal(const PreferenceJournal::Replay& replay);
    void OpenJournal();
    bool WriteFile();
    void ReportAppendFailure(const std::string& error);

    Folder folder_;
    std::filesystem::path filePath_;
    std::filesystem::path journalPath_;
    PreferenceMap values_;
    PreferenceJournal journal_;
    bool appendFailing_ = false;
    int groupDepth_ = 0;
    std::vector<std::string> groupPayloads_;
    bool saveWhenGroupEnds_ = false;
};

}  // namespace engine
