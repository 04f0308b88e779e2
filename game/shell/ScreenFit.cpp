/*
 * Compares the screen's shape with the one last applied each frame, and touches the canvas only
 * when it differs.
 */
#include "game/shell/ScreenFit.h"

#include "engine/ui/CanvasScaler.h"
#include "game/shell/ScreenShape.h"
#include "game/shell/SetCanvasBounds.h"

namespace wordgame {

void ScreenFit::Update() {
    Shape shape{IsLandscapeScreen(), IsTooWideScreen()};
    // applied_ starts empty and so equals no shape, which makes the first frame apply one.
    if (applied_ == shape) return;
    applied_ = shape;
    if (auto* scaler = GetComponent<engine::CanvasScaler>()) {
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
        scaler->referenceResolution = shape.landscape ? landscapeReference : portraitReference;
    }
    auto* bounds = GetComponent<SetCanvasBounds>();
    // Runs after the reference is set because it divides the screen height by that reference's
    // height; it also replaces the scale mode chosen above.
    if (bounds && shape.tooWide) bounds->ResetCanvasScaler();
}

void ScreenFit::reflect(engine::FieldVisitor& v) {
    v.Field("portraitReference", portraitReference);
    v.Field("landscapeReference", landscapeReference);
}

}  // namespace wordgame
