#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiField.h"

namespace engine {

// Root of a UI tree drawn over the whole screen; higher sorting orders draw on
// top. A canvas inside another canvas is laid out as part of it and draws in
// its hierarchy place, unless it overrides the sorting with its own order.
class Canvas : public Component {
public:
    UiField<int> sortingOrder{0};
    UiField<bool> overrideSorting{false};  // nested canvases only
    // Screen pixels per reference unit; the canvas scaler sets it when there is one.
    UiField<float> scaleFactor{1};

    // Takes the scale factor from this object's enabled canvas scaler, if any,
    // for a screen of `screenSize` pixels, and returns it. A factor that is not
    // a positive number is reported once and replaced by 1.
    float UpdateScaleFactor(Vector2 screenSize);

    // Canvases with no canvas above them, in the loaded scenes, inactive ones included.
    static std::vector<Canvas*> Roots();
    // The outermost canvas at or above `object`, or null.
    static Canvas* RootOf(const GameObject& object);

    void reflect(FieldVisitor& v) override;

private:
    bool reportedBadScale_ = false;
};

}  // namespace engine
