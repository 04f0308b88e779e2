#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Replaces a file's content so that a crash at any moment leaves either the
// old content or the new one: write a temporary file beside it, flush it to
// disk, rename it over the old one, flush the folder. Throws std::runtime_error
// naming the file when any step fails; the old file is then untouched.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// Moves a broken file aside as "<name>.corrupt-<UTC timestamp>" (made unique)
// and returns the new path, so nothing is ever deleted silently.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace engine
