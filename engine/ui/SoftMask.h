#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its children to its rectangle, fading them over a soft edge.
class SoftMask : public Component {
public:
    float softness = 24;  // edge width in reference units

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
