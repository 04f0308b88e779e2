#pragma once

#include "engine/core/Component.h"

namespace wordgame {

// The level scene's actions, bound to its buttons. It sits on the object
// named "Canvas", where tips find it.
class functions : public engine::Component {
public:
    void ResetWord();
    void Backspace();
    void IsWord();
    void levelUp();
    void toMenu();
    void clear();
};

}  // namespace wordgame
