#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/DrawnGraphic.h"

namespace engine {

class Renderer;

// Draws the UI of the loaded scenes: every graphic in draw order, with its
// canvas groups' alpha and its masks' clip, images as rounded rectangles,
// fills or sprites and texts at their canvas's scale.
class UiPainter {
public:
    static void Paint(Renderer& renderer, Color background);
    static void Paint(Renderer& renderer, Color background, const std::vector<DrawnGraphic>& graphics);

    // Changes whenever anything drawn would change: a frame with the same
    // signature as the last one drawn need not be drawn again.
    static uint64_t Signature(const std::vector<DrawnGraphic>& graphics);

private:
    static void PaintOne(Renderer& renderer, const DrawnGraphic& drawn);
};

}  // namespace engine
