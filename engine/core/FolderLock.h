#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// One process per data folder: an advisory lock (flock) on a lock file in the
// folder, held for the life of this object and dropped by the system when
// the process ends, however it ends. The holder writes its process id into
// the file so that a second process can say who holds it.
class FolderLock {
public:
    static constexpr const char* kFileName = "wordgame.lock";

    // The lock, or nullopt with `error` naming the folder (and the holder's
    // process id when another process holds it). Never waits.
    static std::optional<FolderLock> Take(const std::filesystem::path& folder, std::string& error);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&&) = delete;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace engine
