/*
 * Reads the current world's screen state; without a set safe area, a 1080 by 1920 screen gives the
 * rectangle 0, 0, 1080, 1920.
 */
#include "engine/core/Screen.h"

#include "engine/core/World.h"

namespace engine {
namespace {
const Screen::State& state() { return World::current().screen(); }
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
Rect Screen::safeArea() {
    return state().safeArea.value_or(Rect{0, 0, float(state().width), float(state().height)});
}

}  // namespace engine
