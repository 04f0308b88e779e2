#pragma once

#include "engine/render/AlphaMask.h"
#include "engine/render/TextLines.h"

namespace engine {

// A text rasterised as lines: each line's mask is as tall as the font.
using TextBlock = TextLines<AlphaMask>;

}  // namespace engine
