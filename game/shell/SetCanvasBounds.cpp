/*
 * On a too-wide screen, switches the canvas to a fixed scale taken from the screen height and
 * anchors the panel to the usable area. Start does this once; ResetCanvasScaler lets another
 * component redo it after changing the reference resolution. On other screens both leave the
 * canvas as it is.
 */
#include "game/shell/SetCanvasBounds.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/shell/ScreenShape.h"

namespace wordgame {

bool SetCanvasBounds::IsTooWideScreen() { return wordgame::IsTooWideScreen(); }

engine::Rect SetCanvasBounds::GetSafeArea() {
    return {0, 0, float(engine::Screen::width()), float(engine::Screen::height())};
}

void SetCanvasBounds::Start() {
    if (IsTooWideScreen()) UpdateCanvasScaler();
}

void SetCanvasBounds::ResetCanvasScaler() {
    // Without the flag, a scaler already cached would keep its old factor.
    canvasScalerReset = true;
    UpdateCanvasScaler();
}

void SetCanvasBounds::UpdateCanvasScaler() {
    // The test also guarantees a nonzero width and height for the divisions in ApplySafeArea.
    if (IsTooWideScreen()) {
        engine::Rect area = GetSafeArea();
        if (!canvasScaler || canvasScalerReset) {
            canvasScaler = GetComponent<engine::CanvasScaler>();
            if (canvasScaler) {
                float referenceHeight = canvasScaler->referenceResolution.get().y;
                if (referenceHeight > 0) {
                    canvasScaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
                    // A 2400 by 1000 screen with a reference height of 1200 gets 1000 / 1200,
                    // about 0.83, so 1200 units fill the height.
                    canvasScaler->scaleFactor = area.height / referenceHeight;
                } else {
                    canvasScaler->matchWidthOrHeight = 1;
                }
            }
            canvasScalerReset = false;
        }
        if (area != lastSafeArea) ApplySafeArea(area);
    }
    engine::Log::Debug("UpdateCanvasScaler");
}

void SetCanvasBounds::ApplySafeArea(engine::Rect area) {
    float width = float(engine::Screen::width());
    float height = float(engine::Screen::height());
    if (panel) {
        // Anchors are fractions of the screen: the full-screen area gives (0, 0) to (1, 1).
        panel->anchorMin = {area.x / width, area.y / height};
        panel->anchorMax = {(area.x + area.width) / width, (area.y + area.height) / height};
    }
    lastSafeArea = area;
    engine::Log::Debug(fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", area.x, area.y, area.width,
                                   area.height));
}

void SetCanvasBounds::reflect(engine::FieldVisitor& v) { v.Field("panel", panel); }

}  // namespace wordgame
