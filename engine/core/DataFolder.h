#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// Where the game keeps its files: the given folder, else
// $XDG_DATA_HOME/wordgame, else ~/.local/share/wordgame. Created (0700) if missing;
// throws std::runtime_error naming the folder when it cannot be.
std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override);

}  // namespace engine
