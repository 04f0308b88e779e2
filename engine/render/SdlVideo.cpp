#include "engine/render/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/render/SdlError.h"

namespace engine {
namespace {

// SDL falls back to these when no display answers; a window there shows nothing.
bool ShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

bool AskedFor(const std::string& driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}

}  // namespace

SdlVideo::SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("cannot start SDL video");
    std::string driver = SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver) && !AskedFor(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot reach the display: SDL could only start its \"" + driver +
                                 "\" video driver, which shows nothing");
    }
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace engine
