#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace wordgame {

// Says what tip mode wants while it is on, in the composed word's place
// (a word being composed takes that place back).
class TipHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> tipMode;  // the tip button's active frame, shown in tip mode
    engine::Ref<engine::Text> label;

    static constexpr const char* kText = "Нажмите на клетку — в ней откроется буква";

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace wordgame
