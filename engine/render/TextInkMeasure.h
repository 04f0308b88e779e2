#pragma once

#include "engine/ui/Text.h"

namespace engine {

class Renderer;

// While it lives, texts ask the renderer where their ink goes (see Text::Reach),
// so that the walk for the draw list passes over subtrees that draw nowhere on
// the screen. The renderer outlives it.
class TextInkMeasure {
public:
    explicit TextInkMeasure(Renderer& renderer);
    ~TextInkMeasure();
    TextInkMeasure(const TextInkMeasure&) = delete;
    TextInkMeasure& operator=(const TextInkMeasure&) = delete;

private:
    Text::InkMeasure replaced_;
};

}  // namespace engine
