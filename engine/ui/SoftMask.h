#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiField.h"

namespace engine {

// Clips its children to its rectangle, fading them over a soft edge (the
// renderer's part). Pointers outside the rectangle do not reach the children.
// A disabled mask clips nothing.
class SoftMask : public Component {
public:
    LookField<float> softness{24};  // edge width in reference units

    // The intersection of the screen rectangles, as last laid out, of the
    // enabled masks above `object` (its own object's mask excluded); none when
    // no mask is above it.
    static std::optional<Rect> ClipAbove(const GameObject& object);
    // What `object`'s children are clipped to, given what clips `object`.
    static std::optional<Rect> ClipBelow(std::optional<Rect> clip, const GameObject& object);
    // The softness of the object's own mask when it clips; none otherwise.
    static std::optional<float> SoftnessOn(const GameObject& object);

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
