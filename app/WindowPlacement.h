#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PixelBox.h"

namespace wordgame {

// Where the game's window opens, in desktop pixels. The place the player left
// it is kept in the data folder ("window.txt", replaced whole as the
// preferences are) and used again while it still shows on a display;
// otherwise the window is 9:16 at about 90 % of the main display's free
// height, centred on it.
class WindowPlacement {
public:
    static constexpr int kMinimumWidth = 360;
    static constexpr int kMinimumHeight = 480;

    struct Size {
        int width, height;
    };

    // `requested` (--size) keeps its size exactly; `displays` are their free areas, the main one first.
    static engine::PixelBox Choose(const std::optional<engine::PixelBox>& remembered,
                                   const std::optional<Size>& requested, const std::vector<engine::PixelBox>& displays);

    // Nothing when the folder has no placement or an unreadable one.
    static std::optional<engine::PixelBox> Load(const std::filesystem::path& folder);
    // Empty, or why it could not be written.
    static std::string Save(const std::filesystem::path& folder, const engine::PixelBox& place);

private:
    static engine::PixelBox Centred(Size size, const engine::PixelBox& display);
    static Size DefaultSize(const engine::PixelBox& display);
    static bool Shows(const engine::PixelBox& place, const std::vector<engine::PixelBox>& displays);
};

}  // namespace wordgame
