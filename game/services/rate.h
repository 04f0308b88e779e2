#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

namespace wordgame {

// One star of the rating popup. Picking it lights the stars up to it, opens
// the store page for four or five, and closes the popup (its parent's parent).
// The pick itself is not kept.
class rate : public engine::Component {
public:
    static constexpr engine::Color kLit{64 / 255.f, 72 / 255.f, 136 / 255.f, 1};
    static constexpr double kCloseDelay = 0.3;

    int32_t id = 0;
    std::vector<engine::Ref<engine::Image>> images;

    engine::Routine click();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace wordgame
