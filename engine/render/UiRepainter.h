#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Rect.h"
#include "engine/ui/DrawnGraphic.h"

namespace engine {

class Renderer;

// Keeps a frame up to date by repainting only what changed since the last
// paint. A graphic that appears, goes, or shows something else (place, clip,
// opacity, colour, text, sprite, fill) dirties the pixels it covered and the
// pixels it covers now; each dirty area is cleared and everything reaching
// into it drawn again in order, which gives the pixels a whole repaint would.
// A new frame size, or graphics that stayed but changed their order, repaint
// everything.
class UiRepainter {
public:
    // Paints what changed; the areas painted, in screen pixels (none when nothing changed).
    std::vector<Rect> Repaint(Renderer& renderer, Color background, const std::vector<DrawnGraphic>& graphics);
    // The same, but the graphics are gathered only when the layout, a look
    // or the frame's size changed since the last call: a still picture costs
    // a woken frame nothing.
    std::vector<Rect> RepaintChanges(Renderer& renderer, Color background,
                                     const std::function<std::vector<DrawnGraphic>()>& gather);

private:
    struct Shown {
        uint64_t look = 0;
        Rect reach;  // the whole pixels its drawing can touch; empty when it draws nothing
    };

    std::vector<Rect> DirtyAreas(Renderer& renderer, const std::vector<DrawnGraphic>& graphics);
    bool SameOrderOfThoseThatStayed(const std::vector<DrawnGraphic>& graphics) const;

    std::unordered_map<ObjectId, Shown, ObjectIdHash> shown_;
    std::vector<ObjectId> order_;
    uint64_t layoutSeen_ = 0;  // the counts the last RepaintChanges worked from
    uint64_t looksSeen_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
