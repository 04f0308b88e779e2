#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Toggle.h"
#include "game/level/PaginatorsController.h"
#include "game/level/ScrollController.h"
#include "game/scenes/PagedGridLayout.h"

namespace wordgame {

// A horizontal strip of pages that snaps page by page, with its dots: the word
// grid of a level and the level pages of the menu. The strip is hard-clipped
// to its viewport, inside a soft mask that only very wide screens turn on.
struct PagedView {
    engine::SoftMask* softMask;
    engine::GameObject* viewport;
    engine::RectTransform* content;
    PagedGridLayout* layout;
    PaginatorsController* dots;
    ScrollController* scroller;

    struct Dots {
        float gap;      // from the strip's bottom to the dots
        float size;     // of one dot
        float spacing;  // between dots
    };

    // `top` is the distance from the top of `area` to the strip; sizes in reference units.
    static PagedView Build(engine::GameObject& area, const std::string& name, float top, engine::Vector2 size,
                           Dots dots);
    // The template of one page dot.
    static engine::Toggle& DotTemplate(float size);
};

}  // namespace wordgame
