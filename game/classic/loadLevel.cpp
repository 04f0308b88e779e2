/*
 * Stores the button's level id, which menu assigns counting from 0, and opens the level scene.
 */
#include "game/classic/loadLevel.h"

#include "engine/ui/Button.h"
#include "game/shell/SceneLoaderController.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void loadLevel::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Add(this, &loadLevel::click);
}

void loadLevel::click() {
    // Written before the load starts, so the key already holds the chosen level.
    PrefKeys::level.Set(id);
    SceneLoaderController::Instance()->LoadLevel();
}

void loadLevel::reflect(engine::FieldVisitor& v) { v.Field("id", id); }

}  // namespace wordgame
