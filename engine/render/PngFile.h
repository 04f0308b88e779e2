#pragma once

#include <filesystem>

struct SDL_Surface;

namespace engine {

// Saves a surface as PNG through a temporary file renamed into place, so a
// failed save leaves no partial image; throws naming the file.
void SavePngFile(SDL_Surface* surface, const std::filesystem::path& path);

}  // namespace engine
