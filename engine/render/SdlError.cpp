/*
 * Appends SDL's current error text, so construct it before further SDL calls.
 */
#include "engine/render/SdlError.h"

#include <SDL.h>

namespace engine {

SdlError::SdlError(const std::string& what) : std::runtime_error(what + ": " + SDL_GetError()) {}

}  // namespace engine
