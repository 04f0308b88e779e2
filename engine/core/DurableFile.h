#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// File operations by path that never leave a partial file and never delete
// one; each opens the file's folder and works through Folder. Errors come
// back as text naming the file and the system's reason.
class DurableFile {
public:
    // Writes `contents` to "<path>.tmp" in the same folder, syncs it, renames it
    // over `path` and syncs the folder: a crash at any point leaves the old file
    // or the new one.
    static bool Replace(const std::filesystem::path& path, std::string_view contents, std::string& error,
                        mode_t mode = 0644);

    // Renames `path` to "<path>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when
    // that name is taken) and returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& error);

    // Writes all of `bytes` to `fd`: one write() unless the system takes less.
    static bool WriteAll(int fd, std::string_view bytes);

    // Text of errno, for messages.
    static std::string LastError();
};

}  // namespace engine
