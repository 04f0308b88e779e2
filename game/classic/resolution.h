#pragma once

#include "engine/core/Component.h"

namespace wordgame {

// Moves its object to a fixed depth on screens narrower than 1.7 : 1.
class resolution : public engine::Component {
public:
    static constexpr float kNarrowRatio = 1.7f;
    static constexpr float kDepth = -521.68f;

protected:
    void Start() override;
};

}  // namespace wordgame
