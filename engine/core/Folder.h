#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An open folder whose files are reached by name relative to its descriptor,
// never through a symbolic link: a link planted in the folder is refused,
// not followed, so it cannot steer a read or a write elsewhere. Names are
// plain file names (no "/"). Errors come back as text naming the file and the
// system's reason.
class Folder {
public:
    struct ReadResult {
        enum class Status {
            Missing,
            Read,
            Failed,    // the system refused the read (EIO, EACCES, ...): try again later, the file may be fine
            NotAFile,  // a link, a folder or a device where a file belongs
            TooLarge,
        };
        Status status = Status::Missing;
        std::string contents;
        std::string error;
    };

    static constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

    // Makes `path` (mode 0700, missing parents with the usual mode) when absent.
    static bool Create(const std::filesystem::path& path, std::string& error);
    // Opens `path` (links along the way are followed), with `create` made first when absent.
    static std::optional<Folder> Open(const std::filesystem::path& path, bool create, std::string& error);

    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    ~Folder();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path PathOf(std::string_view name) const { return path_ / name; }
    int descriptor() const { return fd_; }

    ReadResult Read(std::string_view name, std::size_t maxBytes = kAnySize) const;

    // Writes `contents` to "<name>.tmp" (a fresh file: whatever had that name
    // is removed first), syncs it, renames it over `name` and syncs the
    // folder: a crash at any point leaves the old file or the new one.
    bool Replace(std::string_view name, std::string_view contents, mode_t mode, std::string& error) const;

    // Renames `name` to "<name>.corrupt-YYYYMMDD-HHMMSS" (with "-2", "-3", ... when
    // that name is taken) and returns the new name. A link is renamed, its target untouched.
    std::optional<std::string> MoveAside(std::string_view name, std::string& error) const;

    // A descriptor for appending to `name`, created with `mode` when absent; -1 with `error` set.
    int OpenForAppend(std::string_view name, mode_t mode, std::string& error) const;

    bool Sync() const;

private:
    Folder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

    int fd_ = -1;
    std::filesystem::path path_;
};

}  // namespace engine
