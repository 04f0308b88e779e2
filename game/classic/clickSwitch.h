#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace wordgame {

// A page-switch button of the classic level: shows page `id`.
class clickSwitch : public engine::Component {
public:
    int32_t id = 0;

    void click();
    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace wordgame
