#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace wordgame {

// On screens at least twice as wide as tall: scale the canvas by the screen
// height and stretch the panel over the usable area. Elsewhere: nothing.
class SetCanvasBounds : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;
    engine::Rect lastSafeArea;

    void ResetCanvasScaler();

    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static bool IsTooWideScreen();
    static engine::Rect GetSafeArea();
    void UpdateCanvasScaler();
    void ApplySafeArea(engine::Rect area);

    engine::Ref<engine::CanvasScaler> canvasScaler;
    bool canvasScalerReset = false;
};

}  // namespace wordgame
