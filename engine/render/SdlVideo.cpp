#include "engine/render/SdlVideo.h"

#include <SDL.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/render/SdlError.h"

namespace engine {
namespace {

// SDL falls back to these when no display answers; a window there shows nothing.
bool ShowsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

bool AskedFor(const std::string& driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}

// Xlib converts window titles (and typed text) through the C library's
// character type, which stays "C" until a program asks for the user's: under
// "C" a Cyrillic title never reaches the window manager. C.UTF-8 stands in
// when the user's own is not UTF-8.
void UseUtf8CharacterType() {
    if (std::setlocale(LC_CTYPE, "") && std::string_view(nl_langinfo(CODESET)) == "UTF-8") return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

SdlVideo::SdlVideo() {
    UseUtf8CharacterType();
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
