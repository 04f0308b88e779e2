/*
 * Reads, replaces, renames and appends to files by name relative to one open directory descriptor,
 * so the work stays in that directory even if its path is renamed meanwhile. Open gets the
 * descriptor, and the Folder it returns is its sole owner. The stored path is there for messages
 * and callers, not for reaching files. Error text is built before cleanup calls, since close and
 * unlink can overwrite errno.
 */
#include "engine/core/Folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/core/DurableFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(int folder, const std::string& name) {
    struct stat info {};
    // The entry itself is examined, so a link whose target is gone still counts as a taken name.
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool WriteAndSync(int fd, std::string_view contents) {
    bool written = DurableFile::WriteAll(fd, contents) && ::fsync(fd) == 0;
    // Saved because close may change errno, and Replace builds its message from the errno of the
    // failed write or sync. The descriptor is closed on success and failure alike.
    int writeErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!written) errno = writeErrno;
    return written && closed;
}

}  // namespace

bool Folder::Create(const fs::path& path, std::string& error) {
    std::error_code code;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), code);
    // EEXIST passes whatever kind of entry has the name; when Open is the caller, its O_DIRECTORY
    // then refuses one that is not a folder.
    if (!code && ::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) code.assign(errno, std::generic_category());
    if (!code) return true;
    error = fmt::format("cannot create the folder {}: {}", path.string(), code.message());
    return false;
}

std::optional<Folder> Folder::Open(const fs::path& path, bool create, std::string& error) {
    if (create && !Create(path, error)) return std::nullopt;
    // The parent path of a bare name such as "save.dat" is empty, which here means the current
    // directory.
    int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("cannot open the folder {}: {}", path.string(), DurableFile::LastError());
        return std::nullopt;
    }
    return Folder(fd, path);
}

// The moved-from Folder is left with -1, which its destructor skips, so the descriptor is closed
// once.
Folder::Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

Folder::ReadResult Folder::Read(std::string_view name, std::size_t maxBytes) const {
    using Status = ReadResult::Status;
    ReadResult result;
    // Drops whatever was read so far: a result with a failing status carries no partial contents.
    auto fail = [&](Status status, std::string error) {
        result.status = status;
        result.error = std::move(error);
        result.contents.clear();
        return result;
    };
    // O_NONBLOCK: a pipe planted under the name must not hang the open.
    int fd = ::openat(fd_, std::string(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return fail(Status::Missing, DurableFile::LastError());
        if (errno == ELOOP) return fail(Status::NotAFile, "a symbolic link, not followed");
        return fail(Status::Failed, DurableFile::LastError());
    }
    struct stat info {};
    // Asks about the open descriptor, not the name, so the checks hold for the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        std::string error = DurableFile::LastError();
        ::close(fd);
        return fail(Status::Failed, error);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(Status::NotAFile, "not a regular file");
    }
    const auto tooLarge = [&] { return fail(Status::TooLarge, fmt::format("larger than {} bytes", maxBytes)); };
    // Refuses an oversized file before reading any of it. The limit is inclusive: with maxBytes
    // 100, a file of 100 bytes is read and one of 101 is not.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    result.contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            std::string error = DurableFile::LastError();
            ::close(fd);
            return fail(Status::Failed, error);
        }
        result.contents.append(buffer, static_cast<std::size_t>(count));
        if (result.contents.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return tooLarge();
        }
    }
    ::close(fd);
    result.status = Status::Read;
    return result;
}

bool Folder::Replace(std::string_view name, std::string_view contents, mode_t mode, std::string& error) const {
    const std::string target(name);
    const std::string temp = target + ".tmp";
    // A fresh temp file: a link or a file left under its name is never written through.
    if (::unlinkat(fd_, temp.c_str(), 0) != 0 && errno != ENOENT && errno != EISDIR) {
        error = fmt::format("cannot remove {}: {}", PathOf(temp).string(), DurableFile::LastError());
        return false;
    }
    // O_EXCL makes this fail if something takes the temp name again after the removal above.
    int fd = ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 || !WriteAndSync(fd, contents)) {
        error = fmt::format("cannot write {}: {}", PathOf(temp).string(), DurableFile::LastError());
        if (fd >= 0) ::unlinkat(fd_, temp.c_str(), 0);
        return false;
    }
    // The rename must come after the sync in WriteAndSync; otherwise a crash could leave the final
    // name on data that never reached the disk.
    if (::renameat(fd_, temp.c_str(), fd_, target.c_str()) != 0) {
        error = fmt::format("cannot rename {} to {}: {}", PathOf(temp).string(), PathOf(target).string(),
                            DurableFile::LastError());
        ::unlinkat(fd_, temp.c_str(), 0);
        return false;
    }
    // At this point the name already shows the new contents; false from here means that the rename
    // may not survive a crash, not that the old file is still in place.
    if (!Sync()) {
        error = fmt::format("cannot sync the folder of {}: {}", PathOf(target).string(), DurableFile::LastError());
        return false;
    }
    return true;
}

std::optional<std::string> Folder::MoveAside(std::string_view name, std::string& error) const {
    const std::string base = std::string(name) + ".corrupt-" + Timestamp();
    std::string aside = base;
    // Handles several moves within one second: if the base name and "-2" are both taken, the loop
    // ends at "-3".
    for (int n = 2; Exists(fd_, aside); ++n) aside = base + "-" + std::to_string(n);
    if (::renameat(fd_, std::string(name).c_str(), fd_, aside.c_str()) != 0) {
        error = fmt::format("cannot rename {} to {}: {}", PathOf(name).string(), PathOf(aside).string(),
                            DurableFile::LastError());
        return std::nullopt;
    }
    return aside;
}

int Folder::OpenForAppend(std::string_view name, mode_t mode, std::string& error) const {
    int fd = ::openat(fd_, std::string(name).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, mode);
    struct stat info {};
    // On success the descriptor passes to the caller, who must close it; on the failing path below
    // it is closed here.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
    error = fmt::format("cannot open {}: {}", PathOf(name).string(),
                        fd < 0 && errno == ELOOP ? "a symbolic link, not followed"
                        : fd < 0                 ? DurableFile::LastError()
                                                 : "not a regular file");
    if (fd >= 0) ::close(fd);
    return -1;
}

bool Folder::Sync() const { return ::fsync(fd_) == 0; }

}  // namespace engine
