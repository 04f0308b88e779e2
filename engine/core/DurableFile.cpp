#include "engine/core/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool WriteAndSync(const fs::path& path, std::string_view contents) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = DurableFile::WriteAll(fd, contents) && ::fsync(fd) == 0;
    int writeErrno = errno;
    bool closed = ::close(fd) == 0;
    if (!written) errno = writeErrno;
    return written && closed;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path UnusedCorruptName(const fs::path& path) {
    const std::string base = path.string() + ".corrupt-" + Timestamp();
    fs::path candidate = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ignored)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

DurableFile::ReadResult DurableFile::Read(const fs::path& path) {
    ReadResult result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed;
        result.error = LastError();
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) result.contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (count > 0) {
            result.contents.append(buffer, static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            result.status = ReadResult::Status::Failed;
            result.error = LastError();
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.status = ReadResult::Status::Read;
    return result;
}

bool DurableFile::Replace(const fs::path& path, std::string_view contents, std::string& error) {
    fs::path temp = path;
    temp += ".tmp";
    if (!WriteAndSync(temp, contents)) {
        error = fmt::format("cannot write {}: {}", temp.string(), LastError());
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = fmt::format("cannot rename {} to {}: {}", temp.string(), path.string(), LastError());
        ::unlink(temp.c_str());
        return false;
    }
    if (!SyncFolder(path.parent_path())) {
        error = fmt::format("cannot sync the folder of {}: {}", path.string(), LastError());
        return false;
    }
    return true;
}

std::optional<fs::path> DurableFile::MoveAside(const fs::path& path, std::string& error) {
    fs::path aside = UnusedCorruptName(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        error = fmt::format("cannot rename {} to {}: {}", path.string(), aside.string(), LastError());
        return std::nullopt;
    }
    return aside;
}

bool DurableFile::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::string DurableFile::LastError() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace engine
