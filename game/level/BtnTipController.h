#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/level/Pulse.h"

namespace wordgame {

// The tip button: the count and tip mode while tips remain, the
// get-more-tips control at 0.
class BtnTipController : public engine::Component {
public:
    engine::Ref<engine::GameObject> GetMoreState;
    engine::Ref<engine::GameObject> UseState;
    engine::Ref<engine::Text> TipsCountText;
    engine::Ref<engine::GameObject> ActiveFrame;
    engine::Ref<Pulse> countPulse;  // on TipsCountText: plays when a shown count changes

    void UpdateTipsCount(int32_t count);
    // Switches tip mode on or off.
    void Use();

    void reflect(engine::FieldVisitor& v) override;

private:
    bool countShown_ = false;  // the first count shown at start-up is not a change
};

}  // namespace wordgame
