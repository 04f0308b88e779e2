#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/PixelBox.h"
#include "engine/render/SdlVideo.h"
#include "engine/render/WindowEvent.h"

struct SDL_Window;

namespace engine {

// Draws every frame exactly as the offscreen renderer does, straight into the
// window's own surface, and shows the part a frame drew; only a window whose
// pixels are not 32-bit gets a frame of its own, copied over. No GL stack is
// loaded: SDL is told not to back the surface with a renderer.
// F11 switches between the window and the whole screen.
class WindowRenderer : public OffscreenRenderer {
public:
    // Throws when there is no display, the window cannot be made, or a font is missing.
    WindowRenderer(const std::string& title, int width, int height, const FontFiles& fonts = {});
    // The same, placed on the desktop: `place` in desktop pixels, top-left origin.
    WindowRenderer(const std::string& title, const PixelBox& place, const FontFiles& fonts = {});
    ~WindowRenderer() override;

    // The part of each display that system bars leave free, in desktop pixels.
    static std::vector<PixelBox> UsableDisplayAreas();

    void SetTitle(const std::string& title);
    // Empty, or why the image could not be read.
    std::string SetIcon(const std::filesystem::path& image);
    void SetMinimumSize(int width, int height);
    void ToggleFullscreen();
    bool fullscreen() const;
    // Where the window sits, or sat before it filled the screen.
    PixelBox placement() const;

    // Shows what the frame drew.
    void EndFrame() override;
    // Everything that happened since the last poll; a resize has already
    // resized the frame when its event is returned, so poll between frames.
    std::vector<WindowEvent> PollEvents();
    // The same, but sleeps up to `timeoutMs` (negative: without limit) until
    // the first event arrives or Wake is called.
    std::vector<WindowEvent> WaitEvents(int timeoutMs);
    // Ends a WaitEvents early; safe from any thread while the window lives.
    static void Wake();
    // What the window shows, read back from its surface.
    void SaveWindowPng(const std::filesystem::path& path);

private:
    struct SdlDeleter {
        void operator()(SDL_Window* window) const;
    };

    void Open(const std::string& title, int x, int y, int width, int height);
    void Show(const PixelBox& area);
    // The window's surface; after a resize SDL makes a new one, and the frame moves into it.
    SDL_Surface* WindowSurface();
    PixelBox CurrentPlace() const;

    SdlVideo video_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    PixelBox windowedPlace_{};  // kept while fullscreen
    bool drawsIntoWindow_ = false;
};

}  // namespace engine
