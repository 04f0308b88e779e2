#include "engine/render/WindowRenderer.h"

#include <SDL.h>

#include "engine/render/PngFile.h"
#include "engine/render/SdlError.h"
#include "engine/render/SdlEventTranslation.h"

namespace engine {

void WindowRenderer::SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void WindowRenderer::SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void WindowRenderer::SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

WindowRenderer::WindowRenderer(const std::string& title, int width, int height, const FontFiles& fonts)
    : OffscreenRenderer(width, height, fonts) {
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                   SDL_WINDOW_RESIZABLE));
    if (!window_) throw SdlError("cannot open a " + std::to_string(width) + "x" + std::to_string(height) + " window");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) throw SdlError("cannot make a renderer for the window");
    MakeTexture();
    SDL_StartTextInput();
}

WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::MakeTexture() {
    texture_.reset(
        SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_XBGR8888, SDL_TEXTUREACCESS_STREAMING, width(), height()));
    if (!texture_) throw SdlError("cannot make the window's frame texture");
}

void WindowRenderer::CopyFrameToRenderer() {
    SDL_UpdateTexture(texture_.get(), nullptr, surface()->pixels, surface()->pitch);
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
}

void WindowRenderer::EndFrame() {
    CopyFrameToRenderer();
    SDL_RenderPresent(renderer_.get());
}

std::vector<WindowEvent> WindowRenderer::PollEvents() { return WaitEvents(0); }

std::vector<WindowEvent> WindowRenderer::WaitEvents(int timeoutMs) {
    std::vector<WindowEvent> events;
    SDL_Event event;
    bool pending = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) == 1 : SDL_PollEvent(&event) == 1;
    for (; pending; pending = SDL_PollEvent(&event) == 1) {
        std::optional<WindowEvent> translated = TranslateSdlEvent(event, height());
        if (!translated) continue;
        if (translated->type == WindowEvent::Type::Resized) {
            if (translated->width <= 0 || translated->height <= 0) continue;  // some window managers, while minimised
            Resize(translated->width, translated->height);
            MakeTexture();
        }
        events.push_back(std::move(*translated));
    }
    return events;
}

void WindowRenderer::SaveWindowPng(const std::filesystem::path& path) {
    CopyFrameToRenderer();
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shown(
        SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_XBGR8888), SDL_FreeSurface);
    if (!shown ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_XBGR8888, shown->pixels, shown->pitch) != 0)
        throw SdlError("cannot read the window back for " + path.string());
    SavePngFile(shown.get(), path);
}

}  // namespace engine
