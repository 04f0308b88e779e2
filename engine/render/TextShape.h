#pragma once

#include "engine/render/TextLines.h"

namespace engine {

// A line by size alone: as wide and tall as its mask will be.
struct LineSize {
    int width = 0;
    int height = 0;
};

// A text's lines as the renderer sets them, without rasterising them.
using TextShape = TextLines<LineSize>;

}  // namespace engine
