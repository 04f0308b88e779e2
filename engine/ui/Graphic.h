#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiField.h"

namespace engine {

// Something drawn in a canvas: a colour and whether pointers hit it.
class Graphic : public Component {
public:
    LookField<Color> color;
    UiField<bool> raycastTarget{true};

    // Whether its drawing can leave its rectangle (by more than a pixel).
    virtual bool DrawsBeyondRect() const { return false; }
    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
