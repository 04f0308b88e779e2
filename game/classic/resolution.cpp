/*
 * Compares width to height once, at Start: 1600 by 1200 gives 1.33 and moves the object, 1920 by
 * 1080 gives 1.78 and leaves it.
 */
#include "game/classic/resolution.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace wordgame {

void resolution::Start() {
    if (float(engine::Screen::width()) / float(engine::Screen::height()) >= kNarrowRatio) return;
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->depth = kDepth;
}

}  // namespace wordgame
