/*
 * Holds one process-wide map of values and replaces it whole whenever a set is delivered. A
 * fetched document is parsed, saved as the last good copy and then applied; a failed or malformed
 * one sends control to the saved copy, and if that is unusable too the current values stay.
 * Deliveries from both the network and Fetch end in Apply, which compares generation numbers,
 * swaps the map and raises Updated. SetDefaults writes the map directly and so raises nothing.
 */
#include "sdk/remote/RemoteSettings.h"

#include <atomic>

#include <fmt/format.h>

#include "engine/core/Folder.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "sdk/remote/RemoteSettingsDocument.h"

namespace sdk {

engine::Event<> RemoteSettings::Updated;

namespace {

constexpr double kDocumentTimeout = 10;
// 64 << 10 is 65,536 bytes. The same limit bounds the network answer and the copy read back from
// disk.
constexpr size_t kDocumentSizeLimit = size_t(64) << 10;

RemoteSettings::Values currentValues;
// Deliveries posted before a reset belong to the state that was reset; they are dropped.
std::atomic<int> currentGeneration{0};

void Reset() {
    currentValues.clear();
    // A Fetch posted at generation 3 finds 4 here when its turn comes, and Apply returns without
    // refilling the cleared map.
    ++currentGeneration;
    RemoteSettings::Updated.Clear();
}

// The comma expression registers Reset during static initialization; the bool exists only to give
// that call a place to run.
[[maybe_unused]] const bool resetRegistered = (engine::StaticState::RegisterReset(&Reset), true);

}  // namespace

void RemoteSettings::Fetch(Values values) {
    // Taken on the calling thread before posting, so a reset that happens before the task runs is
    // noticed. This read from other threads is why the counter is atomic.
    int generation = currentGeneration.load();
    engine::World::current().mainThread().Post(
        [values = std::move(values), generation]() mutable { Apply(std::move(values), generation); });
}

void RemoteSettings::SetDefaults(Values values) { currentValues = std::move(values); }

void RemoteSettings::FetchDocument(const std::string& url, const std::filesystem::path& copy) {
    auto request = engine::WebRequest::Get(url);
    request->timeout = kDocumentTimeout;
    request->maxResponseBytes = kDocumentSizeLimit;
    int generation = currentGeneration.load();
    request->Send([url, copy, generation](engine::WebRequest& answered) {
        if (generation != currentGeneration.load()) return;
        // Truncation is tested apart from the result, because a document cut at the size limit
        // would not hold the complete set.
        if (answered.result() == engine::WebRequest::Result::Success && !answered.truncated()) {
            DocumentArrived(url, answered.text(), copy);
            return;
        }
        std::string why = answered.truncated() ? "the document is too long" : answered.error();
        engine::Log::Warning(fmt::format("RemoteSettings: fetching {} failed: {}", url, why));
        DeliverCopy(copy);
    });
}

void RemoteSettings::DocumentArrived(const std::string& url, const std::string& text, const std::filesystem::path& copy) {
    Values values;
    try {
        values = RemoteSettingsDocument::Parse(text);
    } catch (const RemoteSettingsDocument::Fault& fault) {
        engine::Log::Warning(fmt::format("RemoteSettings: the document from {} is malformed: {}", url, fault.what()));
        DeliverCopy(copy);
        return;
    }
    std::string error;
    auto folder = engine::Folder::Open(copy.parent_path(), true, error);
    // Saves the parsed values written out again, not the received text. A failure here only warns:
    // the new values still apply for this run.
    if (!folder || !folder->Replace(copy.filename().string(), RemoteSettingsDocument::Write(values), 0600, error))
        engine::Log::Warning("RemoteSettings: the last good copy was not kept: " + error);
    Apply(std::move(values), currentGeneration.load());
}

void RemoteSettings::DeliverCopy(const std::filesystem::path& copy) {
    using Status = engine::Folder::ReadResult::Status;
    std::string error;
    auto folder = engine::Folder::Open(copy.parent_path(), false, error);
    engine::Folder::ReadResult read;
    if (folder) read = folder->Read(copy.filename().string(), kDocumentSizeLimit);
    if (read.status != Status::Read) {
        if (read.status != Status::Missing)
            engine::Log::Warning("RemoteSettings: the last good copy cannot be read: " + read.error);
        engine::Log::Debug("RemoteSettings: no last good copy; the defaults stand");
        return;
    }
    try {
        // Parse finishes before Apply starts, so a malformed copy throws while the current values
        // are still untouched.
        Apply(RemoteSettingsDocument::Parse(read.contents), currentGeneration.load());
    } catch (const RemoteSettingsDocument::Fault& fault) {
        engine::Log::Warning(fmt::format("RemoteSettings: the copy {} is malformed: {}", copy.string(), fault.what()));
    }
}

void RemoteSettings::Apply(Values values, int generation) {
    if (generation != currentGeneration.load()) return;
    // The map is replaced before Updated is raised, so handlers that call GetInt or GetBool see
    // the new set.
    currentValues = std::move(values);
    engine::Log::Debug(fmt::format("RemoteSettings: {} values arrived", currentValues.size()));
    Updated.Invoke();
}

std::int32_t RemoteSettings::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Get(key, defaultValue, "an integer");
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) { return Get(key, defaultValue, "a boolean"); }

bool RemoteSettings::HasKey(std::string_view key) { return currentValues.find(key) != currentValues.end(); }

template <class T>
T RemoteSettings::Get(std::string_view key, T defaultValue, std::string_view kindName) {
    auto found = currentValues.find(key);
    if (found == currentValues.end()) return defaultValue;
    // get_if gives null when the value is of the other kind: GetInt(key, 5) on a key holding true
    // warns and returns 5, although HasKey still reports the key.
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    engine::Log::Warning(fmt::format("RemoteSettings: \"{}\" is not {}; using the default", key, kindName));
    return defaultValue;
}

}  // namespace sdk
