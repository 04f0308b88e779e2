#pragma once

#include "engine/core/Component.h"

namespace Project::UI {

// While a popup is open the keyboard is the popup's, not the scene's behind
// it: the scene's typing and page keys do nothing, and Return presses the top
// popup's return button. Escape stays the back key.
class PopupKeys : public engine::Component {
public:
    // Whether this frame's keys are a popup's. Decided the first time a frame
    // asks, so a Return that closes a popup never reaches the scene as well,
    // and one that opens a popup (the level's last word) never presses it.
    static bool HoldKeys();

protected:
    void Update() override;
};

}  // namespace Project::UI
