#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/functions.h"

namespace wordgame {

class ItemMainLetter;

// Desktop play with the keyboard: a typed letter presses the first released
// main-letter button with that letter (ё types е), BackSpace takes the last
// letter back and Return checks the word. Latin keys are not guessed into
// Cyrillic: on a Russian layout the system already types Cyrillic.
class KeyboardPlay : public engine::Component {
public:
    engine::Ref<functions> actions;

    // The main-letter button a typed character would press, if any.
    static ItemMainLetter* ButtonFor(const std::string& typed);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace wordgame
