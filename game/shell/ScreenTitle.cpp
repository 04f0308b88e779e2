/*
 * Sets the window title once, at start, from the stored level or the given name.
 */
#include "game/shell/ScreenTitle.h"

#include "engine/core/Application.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void ScreenTitle::Start() {
    // The stored level counts from 0: 4 shows as 5, and an absent key as 1.
    std::string shown = namesLevel ? "Уровень " + std::to_string(PrefKeys::level.GetOr(0) + 1) : screen;
    engine::Application::SetTitle(shown + " — Слова");
}

void ScreenTitle::reflect(engine::FieldVisitor& v) {
    v.Field("screen", screen);
    v.Field("namesLevel", namesLevel);
}

}  // namespace wordgame
