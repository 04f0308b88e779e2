#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SdlVideo.h"
#include "engine/render/WindowEvent.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Draws every frame exactly as the offscreen renderer does, then shows it in
// a resizable window through an SDL renderer (SDL_RENDER_DRIVER picks which),
// so what the window shows is the headless image.
class WindowRenderer : public OffscreenRenderer {
public:
    // Throws when there is no display, the window cannot be made, or a font is missing.
    WindowRenderer(const std::string& title, int width, int height, const FontFiles& fonts = {});
    ~WindowRenderer() override;

    // Shows the frame.
    void EndFrame() override;
    // Everything that happened since the last poll; a resize has already
    // resized the frame when its event is returned, so poll between frames.
    std::vector<WindowEvent> PollEvents();
    // The same, but sleeps up to `timeoutMs` until the first event arrives,
    // so an idle window costs nothing between frames.
    std::vector<WindowEvent> WaitEvents(int timeoutMs);
    // What the window shows, read back from its renderer.
    void SaveWindowPng(const std::filesystem::path& path);

private:
    struct SdlDeleter {
        void operator()(SDL_Window* window) const;
        void operator()(SDL_Renderer* renderer) const;
        void operator()(SDL_Texture* texture) const;
    };

    void MakeTexture();
    void CopyFrameToRenderer();

    SdlVideo video_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
};

}  // namespace engine
