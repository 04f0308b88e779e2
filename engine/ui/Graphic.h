#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiField.h"

namespace engine {

// Something drawn in a canvas: a colour and whether pointers hit it.
class Graphic : public Component {
public:
    LookField<Color> color;
    UiField<bool> raycastTarget{true};

    // The screen area its drawing can touch, give or take a pixel, with its
    // rectangle at `screenRect` and `pixelsPerUnit` screen pixels a unit.
    virtual Rect Reach(Rect screenRect, float /*pixelsPerUnit*/) const { return screenRect; }
    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
