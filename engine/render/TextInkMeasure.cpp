/*
 * Routes the texts' ink measure to UiPainter::TextInk for one renderer and puts the replaced
 * measure back at the end, so overlapping instances must be destroyed in reverse order.
 */
#include "engine/render/TextInkMeasure.h"

#include "engine/render/UiPainter.h"

namespace engine {

TextInkMeasure::TextInkMeasure(Renderer& renderer)
    : replaced_(Text::InstallInkMeasure([&renderer](const Text& text, Rect screenRect, float pixelsPerUnit) {
          return UiPainter::TextInk(renderer, text, screenRect, pixelsPerUnit);
      })) {}

TextInkMeasure::~TextInkMeasure() { Text::InstallInkMeasure(std::move(replaced_)); }

}  // namespace engine
