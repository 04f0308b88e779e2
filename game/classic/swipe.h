#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace wordgame {

// Turns the classic pages with a horizontal swipe; in the menu it first opens
// the page holding the last level played.
class swipe : public engine::Component {
public:
    float minSwipeDistX = 50;  // screen pixels
    engine::Vector2 startPos;

    // Shows the page `k` pages after the shown one (before it when negative);
    // beyond the first or last page the shown page stays.
    static void _swipe(int32_t k);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace wordgame
