#include "engine/render/SdlVideo.h"

#include <SDL.h>

#include "engine/render/SdlError.h"

namespace engine {

SdlVideo::SdlVideo() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("cannot start SDL video");
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace engine
