#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/DrawnGraphic.h"

namespace engine {

class Renderer;
class Text;

// Draws the UI of the loaded scenes: every graphic in draw order, with its
// canvas groups' alpha and its masks' clip, images as rounded rectangles,
// fills or sprites and texts at their canvas's scale.
class UiPainter {
public:
    static void Paint(Renderer& renderer, Color background);
    static void Paint(Renderer& renderer, Color background, const std::vector<DrawnGraphic>& graphics);
    static void PaintOne(Renderer& renderer, const DrawnGraphic& drawn);

    // Changes whenever what the graphic shows would change.
    static uint64_t Look(const DrawnGraphic& drawn);
    // The whole pixels its drawing can touch, inside its clip and the frame;
    // empty when it draws nothing.
    static Rect Reach(Renderer& renderer, const DrawnGraphic& drawn);
    // Where the text's lines go, drawn in `rect`; empty when it draws nothing.
    static Rect TextInk(Renderer& renderer, const Text& text, Rect rect, float pixelsPerUnit);
};

}  // namespace engine
