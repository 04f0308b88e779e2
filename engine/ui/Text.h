#pragma once

#include <string>

#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label (UTF-8).
class Text : public Graphic {
public:
    LookField<std::string> text;
    LookField<int> fontSize{14};
    LookField<FontStyle> fontStyle{FontStyle::Normal};
    LookField<TextAnchor> alignment{TextAnchor::MiddleCenter};

    Text() { raycastTarget = false; }
    // Lines longer or more than its rectangle holds run over its edges.
    bool DrawsBeyondRect() const override { return true; }
    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
