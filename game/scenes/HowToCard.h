#pragma once

#include "engine/core/GameObject.h"
#include "game/shell/PopupHowToView.h"

namespace wordgame {

// The how-to popup on a scene's popup layer, with its opener there: F1 opens
// it in every scene that has it, and the scene where the game first starts
// opens it by itself once.
class HowToCard {
public:
    static PopupHowToView& Build(engine::GameObject& popups, bool onFirstStart);
};

}  // namespace wordgame
