#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UiField.h"

namespace engine {

// How a canvas maps its reference units to screen pixels.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    UiField<ScaleMode> uiScaleMode{ScaleMode::ConstantPixelSize};
    UiField<Vector2> referenceResolution{Vector2{800, 600}};
    UiField<ScreenMatchMode> screenMatchMode{ScreenMatchMode::MatchWidthOrHeight};
    // 0 matches the width, 1 the height, in between a logarithmic blend.
    UiField<float> matchWidthOrHeight{0};
    UiField<float> scaleFactor{1};

    // Screen pixels per reference unit on a screen of `screenSize` pixels.
    // Constant pixel size: scaleFactor. Scale with screen size: the width and
    // height ratios to the reference blended in log space by the match (so 0.5
    // between a 2× and a 0.5× ratio is 1×), or their smaller (Expand) or larger (Shrink).
    float ScaleFactorFor(Vector2 screenSize) const;

    void reflect(FieldVisitor& v) override;
};

}  // namespace engine
