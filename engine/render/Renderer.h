#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/TextStyle.h"

namespace engine {

// What the UI draws with. Rectangles are in screen pixels with the origin at
// the bottom-left, as everywhere in the engine. The alpha and clip stacks
// apply to everything drawn while they are pushed; pushes and pops pair up
// within a frame.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // A frame that redraws only `area` (whole pixels): it is cleared, and
    // nothing outside it changes until EndFrame.
    virtual void BeginFrame(Color clear, Rect area) = 0;
    virtual void EndFrame() = 0;

    virtual void FillRoundedRect(Rect rect, Color color, float cornerRadius) = 0;
    // The rounded rectangle cut at `fraction` of its width, from the left.
    virtual void FillHorizontal(Rect rect, Color color, float fraction, float cornerRadius) = 0;
    // The rounded rectangle cut to a pie from 12 o'clock clockwise.
    virtual void FillRadial(Rect rect, Color color, float fraction, float cornerRadius) = 0;
    // A named sprite tinted with `color`, fitted square in the middle of `rect`.
    virtual void DrawSprite(std::string_view name, Rect rect, Color color) = 0;
    // UTF-8 text placed by the style's anchor inside `rect`, wrapped by words
    // at its width and at line breaks.
    virtual void DrawText(std::string_view text, Rect rect, const TextStyle& style) = 0;
    // The pixels DrawText's lines would cover; empty for no lines.
    virtual Rect TextArea(std::string_view text, Rect rect, const TextStyle& style) = 0;

    // Multiplies the alpha of everything drawn until the matching pop.
    virtual void PushAlpha(float alpha) = 0;
    virtual void PopAlpha() = 0;
    // Clips to `rect` (intersected with the clips already pushed); with a
    // softness, drawing fades to transparent over that many pixels inside it.
    virtual void PushClip(Rect rect, float softness) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine
