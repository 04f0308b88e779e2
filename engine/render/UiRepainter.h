#pragma once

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

private:
    struct Shown {
        uint64_t look = 0;
        Rect reach;  // the whole pixels its drawing can touch; empty when it draws nothing
    };

    std::vector<Rect> DirtyAreas(Renderer& renderer, const std::vector<DrawnGraphic>& graphics);
    bool SameOrderOfThoseThatStayed(const std::vector<DrawnGraphic>& graphics) const;

    std::unordered_map<ObjectId, Shown, ObjectIdHash> shown_;
    std::vector<ObjectId> order_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
