#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlVideo.h"
#include "engine/render/WindowEvent.h"

struct SDL_Window;

namespace engine {

// Draws every frame exactly as the offscreen renderer does, then copies the
// part a frame drew to the window's own surface and shows that part. No GL
// stack is loaded: SDL is told not to back the surface with a renderer.
class WindowRenderer : public OffscreenRenderer {
public:
    // Throws when there is no display, the window cannot be made, or a font is missing.
    WindowRenderer(const std::string& title, int width, int height, const FontFiles& fonts = {});
    ~WindowRenderer() override;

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

    void Show(const PixelBox& area);

    SdlVideo video_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
};

}  // namespace engine
