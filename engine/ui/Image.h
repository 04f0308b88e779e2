#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (by name; empty draws a plain rounded rectangle) or a fill bar.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    float cornerRadius = 0;  // reference units
    // A plain rectangle's edge, drawn inside it (0 wide: none); an image of no colour draws neither.
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;  // reference units

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
