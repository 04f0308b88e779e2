#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"

namespace testing_support {

// A UI object whose lower-left corner sits at (x, y) of its parent's
// rectangle, `width` by `height`; with an image when `withImage`.
engine::GameObject& UiBox(engine::GameObject& parent, const std::string& name, engine::Rect rect,
                          bool withImage = false);

}  // namespace testing_support
