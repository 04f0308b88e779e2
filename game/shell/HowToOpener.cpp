/*
 * Opens the how-to popup from Start() while its seen flag is unset, and from Update() on F1.
 */
#include "game/shell/HowToOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void HowToOpener::Start() {
    if (onFirstStart && howTo && !PrefKeys::howToSeen.Get()) howTo->Show();
}

void HowToOpener::Update() {
    // Show() goes back to the first step, so F1 is ignored while the popup is already open.
    if (engine::Input::GetKeyDown(engine::KeyCode::F1) && howTo && !howTo->gameObject().activeSelf()) howTo->Show();
}

void HowToOpener::reflect(engine::FieldVisitor& v) {
    v.Field("howTo", howTo);
    v.Field("onFirstStart", onFirstStart);
}

}  // namespace wordgame
