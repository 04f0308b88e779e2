#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/ScrollController.h"

namespace wordgame {

// Desktop ways through the menu's pages besides swiping: the wheel, the arrow
// keys and PageUp/PageDown move a page, Home and End go to the first and last.
// An open popup keeps them.
class MenuNavigation : public engine::Component {
public:
    engine::Ref<ScrollController> scroll;

    // The page this frame's keys and wheel ask for, from `page` of `pages`.
    static int32_t RequestedPage(int32_t page, int32_t pages);

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Update() override;
};

}  // namespace wordgame
