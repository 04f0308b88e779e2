/*
 * Replaces a file by way of a temporary sibling, and renames a broken file out of the way.
 * WriteFileAtomically lets the sibling take the real name only after its content is written and
 * flushed. Failed system calls end in Fail, which reads errno, so nothing that could change errno
 * may run between the failure and that call.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* step) {
    throw std::runtime_error("cannot " + std::string(step) + " " + path.string() + ": " + std::strerror(errno));
}

void WriteAll(int fd, std::string_view content, const std::filesystem::path& path) {
    while (!content.empty()) {
        ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail(path, "write");
        }
        // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
        // other 6.
        content.remove_prefix(size_t(written));
    }
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the rename itself has happened; only its durability is weaker
    ::fsync(fd);
    ::close(fd);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(temporary, "create");
    try {
        WriteAll(fd, content, temporary);
        // Flushed before the rename, or a crash could leave the real name on content that never
        // reached the disk.
        if (::fsync(fd) != 0) Fail(temporary, "flush");
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    ::close(fd);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        // unlink can overwrite errno, so the rename's error is kept for the message.
        int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        Fail(path, "replace");
    }
    SyncFolder(path.parent_path());
}

std::filesystem::path MoveAside(const std::filesystem::path& path) {
    std::filesystem::path base = path;
    base += ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    // The stamp counts whole seconds, so a second move within the same second gets "-2", a third
    // "-3".
    for (int n = 2; std::filesystem::exists(target); ++n) {
        target = base;
        target += "-" + std::to_string(n);
    }
    std::filesystem::rename(path, target);
    return target;
}

}  // namespace engine
