/*
 * Switches between the button's two objects: true shows activeState and hides inActiveState, false
 * does the reverse, and an unassigned one is skipped.
 */
#include "game/level/BtnNextLevelController.h"

#include "engine/core/GameObject.h"

namespace wordgame {

void BtnNextLevelController::IsAtive(bool value) {
    if (activeState) activeState->SetActive(value);
    if (inActiveState) inActiveState->SetActive(!value);
}

void BtnNextLevelController::reflect(engine::FieldVisitor& v) {
    v.Field("activeState", activeState);
    v.Field("inActiveState", inActiveState);
}

}  // namespace wordgame
