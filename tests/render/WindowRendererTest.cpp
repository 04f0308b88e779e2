/*
 * Opens SDL windows and checks that they show the same picture as the offscreen renderer, follow a
 * resize, toggle full screen and take an icon. Pictures are compared by drawing one scene into
 * both renderers, saving each as a PNG and reading the files back. For input, a test resizes the
 * window or pushes an event into SDL's queue and then calls PollEvents, after which it looks at
 * the window's state.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/WindowRenderer.h"
#include "tests/render/FrameInk.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Without a display the window lives on SDL's dummy video driver; set
// SDL_VIDEODRIVER (e.g. x11 under xvfb-run) to try a real one.
class WindowFrame : public testing::Test {
protected:
    // The final 0 leaves a value already in the environment alone, which is what lets another
    // driver be chosen. It runs before the suite's first test, and so before a window here starts
    // SDL's video.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    // Takes the base class so that both renderers get identical calls. The clip must be popped
    // before the sprite: it spans y 20 to 60, and the sprite lies at 80 to 110.
    static void DrawScene(Renderer& renderer) {
        renderer.BeginFrame({0.96f, 0.94f, 0.90f, 1});
        renderer.FillRoundedRect({10, 10, 140, 60}, {0.18f, 0.37f, 0.31f, 1}, 12);
        renderer.PushClip({0, 20, 160, 40}, 8);
        renderer.DrawText("Ёж", {10, 10, 140, 60}, {28, FontStyle::Bold, TextAnchor::MiddleCenter, {1, 1, 1, 1}});
        renderer.PopClip();
        renderer.DrawSprite("check", {10, 80, 30, 30}, {0.85f, 0.45f, 0.30f, 1});
        renderer.EndFrame();
    }

    using Image = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

    // Converts to three bytes a pixel, so the comparison needn't care how the PNG was stored. A
    // failed load or conversion gives a null image, which the caller has to test.
    static Image LoadRgb(const std::filesystem::path& path) {
        Image loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
        return Image(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr,
                     SDL_FreeSurface);
    }

    // Each channel of `shown` within two levels of `drawn`, as the two PNGs read back.
    static void ExpectSameImage(const std::filesystem::path& shown, const std::filesystem::path& drawn) {
        Image a = LoadRgb(shown), b = LoadRgb(drawn);
        ASSERT_TRUE(a && b) << IMG_GetError();
        // The loop below uses the first image's size for both, so unequal sizes must stop here.
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        int worst = 0;
        // Rows may be padded, so a row starts at a multiple of the pitch, but only width * 3 bytes
        // of it are picture.
        for (int row = 0; row < a->h; ++row)
            for (int byte = 0; byte < a->w * 3; ++byte)
                worst = std::max(worst, std::abs(static_cast<const uint8_t*>(a->pixels)[row * a->pitch + byte] -
                                                 static_cast<const uint8_t*>(b->pixels)[row * b->pitch + byte]));
        EXPECT_LE(worst, 2);
    }

    testing_support::TempFolder folder;
};

TEST_F(WindowFrame, ShowsWhatTheOffscreenRendererDraws) {
    WindowRenderer window("render test", 160, 120);
    OffscreenRenderer offscreen(160, 120);
    DrawScene(window);
    DrawScene(offscreen);
    window.SaveWindowPng(folder.path() / "window.png");
    offscreen.SavePng(folder.path() / "offscreen.png");
    ExpectSameImage(folder.path() / "window.png", folder.path() / "offscreen.png");
}

// SDL has no list of windows; the test process has this one only.
SDL_Window* TheOnlyWindow() {
    // Ids start at 1, but windows of earlier tests may have used up the low ones, so the first id
    // that still has a window is taken.
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

TEST_F(WindowFrame, ResizeIsReportedAndTheFrameFollows) {
    WindowRenderer window("render test", 160, 120);
    // Takes out the events of the window's creation, so that the list read after the resize holds
    // what came later.
    window.PollEvents();
    ASSERT_NE(TheOnlyWindow(), nullptr);
    SDL_SetWindowSize(TheOnlyWindow(), 200, 150);

    std::vector<WindowEvent> events = window.PollEvents();
    WindowEvent resized{.type = WindowEvent::Type::Resized, .width = 200, .height = 150};
    EXPECT_NE(std::find(events.begin(), events.end(), resized), events.end());
    EXPECT_EQ(window.width(), 200);
    EXPECT_EQ(window.height(), 150);

    OffscreenRenderer offscreen(200, 150);
    DrawScene(window);
    DrawScene(offscreen);
    window.SaveWindowPng(folder.path() / "window.png");
    offscreen.SavePng(folder.path() / "offscreen.png");
    ExpectSameImage(folder.path() / "window.png", folder.path() / "offscreen.png");
}

}  // namespace

namespace {

// The event is zeroed first, so it carries no modifiers and isn't marked as a key repeat.
SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

TEST_F(WindowFrame, F11FillsTheScreenAndBackAndThePlaceBeforeIsKept) {
    WindowRenderer window("render test", {40, 30, 200, 150});
    window.PollEvents();
    PixelBox before = window.placement();
    SDL_Event f11 = KeyDown(SDLK_F11);
    // SDL copies the event into its queue, so the same variable can be pushed again for the second
    // press.
    SDL_PushEvent(&f11);
    window.PollEvents();
    EXPECT_TRUE(window.fullscreen());
    // While full screen, the placement must still describe the window to return to; only its size
    // is compared, not its position.
    PixelBox kept = window.placement();
    EXPECT_EQ(kept.right - kept.left, before.right - before.left) << "the windowed size, not the screen's";
    EXPECT_EQ(kept.bottom - kept.top, before.bottom - before.top);
    SDL_PushEvent(&f11);
    window.PollEvents();
    EXPECT_FALSE(window.fullscreen());
}

TEST_F(WindowFrame, IconFromAnImageFileAndAClearFailureWithout) {
    WindowRenderer window("render test", 160, 120);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> image(
        SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ABGR8888), SDL_FreeSurface);
    ASSERT_EQ(IMG_SavePNG(image.get(), (folder.path() / "icon.png").c_str()), 0);
    // SetIcon answers with an error text, and an empty one means success.
    EXPECT_EQ(window.SetIcon(folder.path() / "icon.png"), "");
    std::string missing = window.SetIcon(folder.path() / "none.svg");
    EXPECT_NE(missing.find("none.svg"), std::string::npos) << missing;
}

}  // namespace
