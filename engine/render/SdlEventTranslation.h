#pragma once

#include <optional>

#include "engine/render/WindowEvent.h"

union SDL_Event;

namespace engine {

// The window event an SDL event stands for, if the engine cares about it.
// `windowHeight` turns SDL's top-left mouse rows into bottom-left positions.
std::optional<WindowEvent> TranslateSdlEvent(const SDL_Event& event, int windowHeight);

}  // namespace engine
