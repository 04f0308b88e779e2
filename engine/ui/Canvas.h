#pragma once

#include "engine/core/Component.h"

namespace engine {

// Root of a UI tree drawn over the screen; higher sorting orders draw on top.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    // Set by the canvas scaler: screen pixels per reference unit.
    float scaleFactor = 1;

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
