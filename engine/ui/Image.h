#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (by name; empty draws a plain rounded rectangle) or a fill bar.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    LookField<std::string> sprite;
    LookField<Type> type{Type::Simple};
    LookField<FillMethod> fillMethod{FillMethod::Horizontal};
    LookField<float> fillAmount{1};
    LookField<float> cornerRadius{0};  // reference units
    // A plain rectangle's edge, drawn inside it (0 wide: none); an image of no colour draws neither.
    LookField<Color> outlineColor{Color{0, 0, 0, 0}};
    LookField<float> outlineWidth{0};  // reference units

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
