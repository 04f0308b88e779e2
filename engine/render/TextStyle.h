#pragma once

#include "engine/core/Color.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct TextStyle {
    int fontSize = 14;  // em size in pixels
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color;
};

}  // namespace engine
