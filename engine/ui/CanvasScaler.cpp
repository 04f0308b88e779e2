/*
 * Works out a canvas scale from the ratios of screen to reference size; the result is not checked
 * here, and Canvas::UpdateScaleFactor replaces one that is not a positive number.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    float widthRatio = screenSize.x / referenceResolution.get().x;
    float heightRatio = screenSize.y / referenceResolution.get().y;
    switch (screenMatchMode.get()) {
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Values outside 0 to 1 act as the nearer end.
    float match = std::clamp(matchWidthOrHeight.get(), 0.0f, 1.0f);
    float logWidth = std::log2(widthRatio);
    float logHeight = std::log2(heightRatio);
    // For 1600x600 against 800x600 the ratios are 2 and 1, their logs 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::reflect(FieldVisitor& v) {
    v.Field("uiScaleMode", uiScaleMode.Edit());
    v.Field("referenceResolution", referenceResolution.Edit());
    v.Field("screenMatchMode", screenMatchMode.Edit());
    v.Field("matchWidthOrHeight", matchWidthOrHeight.Edit());
    v.Field("scaleFactor", scaleFactor.Edit());
}

}  // namespace engine
