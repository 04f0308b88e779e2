#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/ItemLevel.h"

namespace wordgame {

// "Продолжить": opens the level played last, as its own menu button would.
// It shows only when that level is one of the menu's shown buttons, so it is
// decided on the first frame, after the menu has laid out its levels.
class ContinueButton : public engine::Component {
public:
    std::vector<engine::Ref<ItemLevel>> levels;  // the menu's level buttons, in level order
    engine::Ref<engine::GameObject> shown;       // the button's object, hidden until decided
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> caption;

    void Click();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    ItemLevel* LastLevelPlayed() const;

    bool decided_ = false;
};

}  // namespace wordgame
