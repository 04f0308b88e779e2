#pragma once

#include <optional>

#include "engine/core/Rect.h"

namespace engine {

class Graphic;

// A graphic as the screen shows it: where, how opaque, clipped to what, and
// whether pointers stop at it.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    Rect screenRect;
    float alpha = 1;          // the canvas groups' product; the graphic's own colour comes on top
    std::optional<Rect> clip;  // the soft masks above it
    float clipSoftness = 0;    // the edge width of the nearest mask above, in pixels
    float pixelsPerUnit = 1;   // its root canvas's scale factor
    bool raycastable = false;  // a raycast target not under a group that lets pointers through
    int sortingOrder = 0;
};

}  // namespace engine
