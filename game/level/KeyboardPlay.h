#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/functions.h"

namespace wordgame {

class ItemMainLetter;

// Desktop play with the keyboard: a typed letter presses the first released
// main-letter button with that letter (ё types е; a Latin key types the
// letter of its place on the Russian layout), BackSpace takes the last letter
// back, Delete clears the word and Return checks it. A letter with no free
// button shakes the row when the player asked for explanations. While a popup
// is open the keys are the popup's.
class KeyboardPlay : public engine::Component {
public:
    engine::Ref<functions> actions;

    // The main-letter button a typed character would press, if any.
    static ItemMainLetter* ButtonFor(const std::string& typed);
    static bool AnyKeyTyped();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace wordgame
