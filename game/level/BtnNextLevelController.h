#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace wordgame {

// The next-level button's two looks; the active one holds the button.
class BtnNextLevelController : public engine::Component {
public:
    engine::Ref<engine::GameObject> activeState;
    engine::Ref<engine::GameObject> inActiveState;

    void IsAtive(bool value);

    void reflect(engine::FieldVisitor& v) override;
};

}  // namespace wordgame
