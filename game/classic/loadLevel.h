#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace wordgame {

// A classic menu's level button: stores its level and opens the level scene.
class loadLevel : public engine::Component {
public:
    int32_t id = 0;

    void click();
    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace wordgame
