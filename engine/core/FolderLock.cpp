/*
 * Opens the lock file, tries for an exclusive flock without waiting, and on success records this
 * process's id in the file. The descriptor carries the lock, so the FolderLock that receives it
 * releases the lock by closing it. The file itself stays in the folder.
 */
#include "engine/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <fmt/format.h>

#include "engine/core/DurableFile.h"

namespace engine {
namespace {

// The process id the holder wrote, as text ("an unknown process" if none yet).
std::string Holder(int fd) {
    char text[32] = {};
    ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, count > 0 ? static_cast<std::size_t>(count) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    // "4312\n" gives "process 4312"; an empty file or any other text names no process.
    bool digits = !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
    return digits ? "process " + pid : "an unknown process";
}

}  // namespace

std::optional<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path path = folder / kFileName;
    // No O_TRUNC: the file may hold the id of a running holder, so it is emptied only once the
    // lock is ours.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = fmt::format("cannot open the lock file {}: {}", path.string(), DurableFile::LastError());
        return std::nullopt;
    }
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
        error = errno == EWOULDBLOCK
                    ? fmt::format("the data folder {} is in use by {}; close that game first or pass another "
                                  "--data-dir",
                                  folder.string(), Holder(fd))
                    : fmt::format("cannot lock {}: {}", path.string(), DurableFile::LastError());
        ::close(fd);
        return std::nullopt;
    }
    // The file is cut to zero first because a shorter id would leave old bytes behind: "87\n" over
    // "4312\n" gives "87\n2\n", which Holder reports as unknown.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the id the lock still holds; a second process then names no holder.
    [[maybe_unused]] bool noted =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
