#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace wordgame {

// The level scene's actions, bound to its buttons. It sits on the object
// named "Canvas", where tips find it. isWord and resetWord are the classic
// level's check and release.
class functions : public engine::Component {
public:
    // The classic composed-word label, emptied whenever the letters are released.
    engine::Ref<engine::Text> composedWord;

    void ResetWord();
    void Backspace();
    void IsWord();
    void levelUp();
    void toMenu();
    // The rate link: offline, the message popup only; online, the store page, and 10 tips
    // two seconds later unless the scene is left first.
    void openAppUrl();
    void clear();

    void isWord();
    void resetWord();

    void reflect(engine::FieldVisitor& v) override;

private:
    engine::Routine RateReward();
    static void TurnToPageOf(engine::GameObject& row);
};

}  // namespace wordgame
