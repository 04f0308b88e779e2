#pragma once

#include <string>

#include "engine/ui/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A text label (UTF-8).
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    Text() { raycastTarget = false; }
    // Lines longer or more than its rectangle holds run over its edges.
    bool DrawsBeyondRect() const override { return true; }
    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
