/*
 * Opens an SDL window, keeps the inherited frame tied to the window's surface, and turns SDL's
 * event queue into WindowEvents. While drawsIntoWindow_ is true the frame is the window surface,
 * and showing it takes only an update; once it is false, the frame is separate and must be blitted
 * first. SDL can replace the surface, so after Open it is reached through WindowSurface(), which
 * notices a new one and moves the frame. WaitEvents holds the one event loop, and it repaints and
 * resizes before handing events to the caller.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/PngFile.h"
#include "engine/render/SdlError.h"
#include "engine/render/SdlEventTranslation.h"

namespace engine {
namespace {

// The static registers the event type once per process, so Wake and Open share one number.
Uint32 WakeEventType() {
    static const Uint32 type = SDL_RegisterEvents(1);
    return type;
}

}  // namespace

void WindowRenderer::SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

WindowRenderer::WindowRenderer(const std::string& title, int width, int height, const FontFiles& fonts)
    : OffscreenRenderer(fonts) {
    Open(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height);
}

WindowRenderer::WindowRenderer(const std::string& title, const PixelBox& place, const FontFiles& fonts)
    : OffscreenRenderer(fonts) {
    Open(title, place.left, place.top, place.right - place.left, place.bottom - place.top);
}

// The frame is the window's own surface where its format allows: a frame of
// our own would have cost its every page before the window showed.
void WindowRenderer::Open(const std::string& title, int x, int y, int width, int height) {
    // Otherwise SDL backs the window surface with a GL renderer, and with it the whole GL stack.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_.reset(SDL_CreateWindow(title.c_str(), x, y, width, height, SDL_WINDOW_RESIZABLE));
    if (!window_) throw SdlError("cannot open a " + std::to_string(width) + "x" + std::to_string(height) + " window");
    SDL_Surface* shown = SDL_GetWindowSurface(window_.get());
    if (!shown) throw SdlError("cannot get the window's surface");
    drawsIntoWindow_ = DrawInto(shown);
    // The separate frame takes the surface's real size, since Show blits the same rectangle from
    // one to the other.
    if (!drawsIntoWindow_) Resize(shown->w, shown->h);
    // Registers the wake type while opening, so a later Wake from another thread only reads it.
    WakeEventType();
    SDL_StartTextInput();
}

std::vector<PixelBox> WindowRenderer::UsableDisplayAreas() {
    SdlVideo video;
    std::vector<PixelBox> areas;
    // Displays whose query fails or whose area is empty are skipped, so an index in the result
    // need not be SDL's display index. An area at x 1920 and 1280 wide becomes left 1920, right
    // 3200.
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
        if (SDL_Rect area; SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0)
            areas.push_back({area.x, area.y, area.x + area.w, area.y + area.h});
    return areas;
}

void WindowRenderer::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_.get(), title.c_str()); }

std::string WindowRenderer::SetIcon(const std::filesystem::path& image) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> icon(IMG_Load(image.c_str()), SDL_FreeSurface);
    if (!icon) return "cannot read the icon " + image.string() + ": " + IMG_GetError();
    SDL_SetWindowIcon(window_.get(), icon.get());
    return {};
}

void WindowRenderer::SetMinimumSize(int width, int height) { SDL_SetWindowMinimumSize(window_.get(), width, height); }

bool WindowRenderer::fullscreen() const {
    // SDL's desktop flag contains the plain fullscreen bit, so this test holds for either
    // fullscreen mode.
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowRenderer::ToggleFullscreen() {
    // Must be saved before the switch; afterwards CurrentPlace would report the fullscreen window.
    if (!fullscreen()) windowedPlace_ = CurrentPlace();
    SDL_SetWindowFullscreen(window_.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

PixelBox WindowRenderer::placement() const { return fullscreen() ? windowedPlace_ : CurrentPlace(); }

PixelBox WindowRenderer::CurrentPlace() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {x, y, x + w, y + h};
}

// Members go in reverse order, so window_ is destroyed before video_; keep their declaration
// order.
WindowRenderer::~WindowRenderer() = default;

void WindowRenderer::EndFrame() {
    OffscreenRenderer::EndFrame();
    Show(frameArea());
}

void WindowRenderer::Show(const PixelBox& area) {
    if (area.empty()) return;
    // Fetched before surface() is compared, because this call may move the frame to a new surface.
    SDL_Surface* shown = WindowSurface();
    SDL_Rect rect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    if (shown != surface()) {
        // SDL_BlitSurface writes the clipped result into its target rectangle, so a copy keeps
        // rect intact for the update below.
        SDL_Rect target = rect;
        SDL_BlitSurface(surface(), &rect, shown, &target);
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), &rect, 1);
}

SDL_Surface* WindowRenderer::WindowSurface() {
    SDL_Surface* shown = SDL_GetWindowSurface(window_.get());
    if (!shown) throw SdlError("cannot get the window's surface");
    // A different pointer means SDL has replaced the surface the frame was drawn into. If the new
    // one is refused, drawsIntoWindow_ stays false from then on.
    if (drawsIntoWindow_ && shown != surface()) {
        drawsIntoWindow_ = DrawInto(shown);
        if (!drawsIntoWindow_) Resize(shown->w, shown->h);
    }
    return shown;
}

std::vector<WindowEvent> WindowRenderer::PollEvents() { return WaitEvents(0); }

void WindowRenderer::Wake() {
    SDL_Event event{};
    event.type = WakeEventType();
    SDL_PushEvent(&event);
}

std::vector<WindowEvent> WindowRenderer::WaitEvents(int timeoutMs) {
    std::vector<WindowEvent> events;
    SDL_Event event;
    // Only the first event is waited for; the loop then drains the queue without sleeping. A
    // timeout leaves the list empty.
    bool pending = timeoutMs == 0  ? SDL_PollEvent(&event) == 1
                   : timeoutMs < 0 ? SDL_WaitEvent(&event) == 1
                                   : SDL_WaitEventTimeout(&event, timeoutMs) == 1;
    for (; pending; pending = SDL_PollEvent(&event) == 1) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            Show({0, 0, width(), height()});  // the display lost what it showed
        // The height is read for each event, as a resize handled earlier in this loop changes it.
        std::optional<WindowEvent> translated = TranslateSdlEvent(event, height());
        if (!translated) continue;
        // The key event is still passed on to the caller after the switch.
        if (translated->type == WindowEvent::Type::KeyDown && translated->key == KeyCode::F11) ToggleFullscreen();
        if (translated->type == WindowEvent::Type::Resized) {
            // Dropping the event keeps the frame at its last real size.
            if (translated->width <= 0 || translated->height <= 0) continue;  // some window managers, while minimised
            if (drawsIntoWindow_) {
                WindowSurface();
            } else {
                Resize(translated->width, translated->height);
            }
        }
        events.push_back(std::move(*translated));
    }
    return events;
}

void WindowRenderer::SaveWindowPng(const std::filesystem::path& path) {
    SavePngFile(WindowSurface(), path);
}

}  // namespace engine
