#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/render/AlphaMask.h"
#include "engine/render/FrameCache.h"

namespace engine {

// The sprites, drawn in code as shapes and rasterised at the size asked for
// (so they stay sharp at any scale): "dot", "check", "backspace", "star".
class SpriteLibrary {
public:
    SpriteLibrary();

    static bool Has(std::string_view name);
    // The sprite's coverage in a square of `side` pixels; null for an unknown name.
    const AlphaMask* Get(std::string_view name, int side);
    void BeginFrame() { masks_.BeginFrame(); }

private:
    FrameCache<std::pair<std::string, int>, AlphaMask> masks_;
};

}  // namespace engine
