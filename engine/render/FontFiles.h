#pragma once

#include <filesystem>

namespace engine {

// The font files text is drawn with: DejaVu Sans from fonts-dejavu-core.
struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

}  // namespace engine
