/*
 * Splits a path into its folder and file name and passes the work to a Folder that is opened for
 * the call and closed when it returns. The write loop and the errno text at the end are used by
 * Folder in turn.
 */
#include "engine/core/DurableFile.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Folder.h"

namespace engine {

bool DurableFile::Replace(const std::filesystem::path& path, std::string_view contents, std::string& error,
                          mode_t mode) {
    auto folder = Folder::Open(path.parent_path(), false, error);
    return folder && folder->Replace(path.filename().string(), contents, mode, error);
}

std::optional<std::filesystem::path> DurableFile::MoveAside(const std::filesystem::path& path, std::string& error) {
    auto folder = Folder::Open(path.parent_path(), false, error);
    if (!folder) return std::nullopt;
    auto aside = folder->MoveAside(path.filename().string(), error);
    if (!aside) return std::nullopt;
    return path.parent_path() / *aside;
}

bool DurableFile::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(fd, bytes.data(), bytes.size());
        // A signal that arrives before any byte is taken is no failure, so the same bytes are
        // offered again.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        // If the system takes 3 of 10 bytes, the next turn offers the other 7.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

std::string DurableFile::LastError() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace engine
