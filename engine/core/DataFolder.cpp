/*
 * Takes the data folder from the first source that is set and returns it only after Folder::Create
 * has succeeded.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/Folder.h"

namespace engine {

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
    std::filesystem::path folder;
    // An override is used as given, while an environment variable that is set but empty counts as
    // missing and the next source is tried.
    if (override) {
        folder = *override;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::filesystem::path(xdg) / "wordgame";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local/share/wordgame";
    } else {
        throw std::runtime_error("no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir");
    }
    std::string error;
    if (!Folder::Create(folder, error)) throw std::runtime_error(error);
    return folder;
}

}  // namespace engine
