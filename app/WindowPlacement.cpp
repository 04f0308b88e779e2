#include "app/WindowPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/DurableFile.h"

namespace wordgame {
namespace {

constexpr const char* kFileName = "window.txt";
constexpr int kFarthest = 1 << 16;  // beyond any desktop: a garbled file
// A display's own size when nothing is known of it.
constexpr engine::PixelBox kFallbackDisplay{0, 0, 1280, 1024};

int Width(const engine::PixelBox& box) { return box.right - box.left; }
int Height(const engine::PixelBox& box) { return box.bottom - box.top; }

}  // namespace

engine::PixelBox WindowPlacement::Choose(const std::optional<engine::PixelBox>& remembered,
                                         const std::optional<Size>& requested,
                                         const std::vector<engine::PixelBox>& displays) {
    const engine::PixelBox& main = displays.empty() ? kFallbackDisplay : displays.front();
    bool keep = remembered && Shows(*remembered, displays);
    Size size = requested  ? *requested
                : keep     ? Size{Width(*remembered), Height(*remembered)}
                           : DefaultSize(main);
    if (!keep) return Centred(size, main);
    return {remembered->left, remembered->top, remembered->left + size.width, remembered->top + size.height};
}

// 9:16 at 90 % of the free height, narrowed to 90 % of the width on a display taller than wide.
WindowPlacement::Size WindowPlacement::DefaultSize(const engine::PixelBox& display) {
    int height = Height(display) * 9 / 10;
    int width = height * 9 / 16;
    if (width > Width(display) * 9 / 10) {
        width = Width(display) * 9 / 10;
        height = width * 16 / 9;
    }
    return {std::max(width, kMinimumWidth), std::max(height, kMinimumHeight)};
}

engine::PixelBox WindowPlacement::Centred(Size size, const engine::PixelBox& display) {
    int left = display.left + (Width(display) - size.width) / 2;
    int top = display.top + std::max(0, (Height(display) - size.height) / 2);
    return {left, top, left + size.width, top + size.height};
}

// At least the minimum window's size of it lies on one display, so it can be
// seen and grabbed, and it is no larger than the largest display it touches.
bool WindowPlacement::Shows(const engine::PixelBox& place, const std::vector<engine::PixelBox>& displays) {
    if (Width(place) < kMinimumWidth || Height(place) < kMinimumHeight) return false;
    return std::any_of(displays.begin(), displays.end(), [&](const engine::PixelBox& display) {
        engine::PixelBox seen = place.Intersect(display);
        return Width(seen) >= kMinimumWidth && Height(seen) >= kMinimumHeight && Width(place) <= Width(display) &&
               Height(place) <= Height(display);
    });
}

std::optional<engine::PixelBox> WindowPlacement::Load(const std::filesystem::path& folder) {
    std::ifstream in(folder / kFileName);
    int x = 0, y = 0, width = 0, height = 0;
    std::string rest;
    if (!(in >> x >> y >> width >> height) || (in >> rest)) return std::nullopt;
    for (int value : {x, y, width, height})
        if (std::abs(value) > kFarthest) return std::nullopt;
    if (width <= 0 || height <= 0) return std::nullopt;
    return engine::PixelBox{x, y, x + width, y + height};
}

std::string WindowPlacement::Save(const std::filesystem::path& folder, const engine::PixelBox& place) {
    std::ostringstream text;
    text << place.left << ' ' << place.top << ' ' << Width(place) << ' ' << Height(place) << '\n';
    std::string error;
    engine::DurableFile::Replace(folder / kFileName, text.str(), error);
    return error;
}

}  // namespace wordgame
