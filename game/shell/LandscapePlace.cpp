/*
 * Moves an element between its portrait and landscape places when the shape of the screen changes.
 * OnEnable() and Update() both go through Follow(), which compares the present shape with the one
 * applied last and writes to the RectTransform only when they differ.
 */
#include "game/shell/LandscapePlace.h"

#include "engine/ui/RectTransform.h"
#include "game/shell/ScreenShape.h"

namespace wordgame {

void LandscapePlace::KeepPortraitPlace() {
    auto* rect = GetComponent<engine::RectTransform>();
    portraitAnchor = rect->pivot;
    portraitOffset = rect->anchoredPosition;
    portraitSize = rect->sizeDelta;
    // Forgetting the applied shape makes the next Follow() write a place again, even if the screen
    // has not changed.
    landscape_.reset();
}

// Inactive objects get no Update: a header shown later must not show one frame out of place.
void LandscapePlace::OnEnable() { Follow(); }

void LandscapePlace::Update() { Follow(); }

void LandscapePlace::Follow() {
    bool landscape = IsLandscapeScreen();
    // An empty landscape_ equals neither true nor false, so the first call gets past this test.
    if (landscape_ == landscape) return;
    landscape_ = landscape;
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = landscape ? landscapeAnchor : portraitAnchor;
    rect->anchoredPosition = landscape ? landscapeOffset : portraitOffset;
    rect->sizeDelta = landscape ? landscapeSize : portraitSize;
}

void LandscapePlace::reflect(engine::FieldVisitor& v) {
    v.Field("portraitAnchor", portraitAnchor);
    v.Field("portraitOffset", portraitOffset);
    v.Field("portraitSize", portraitSize);
    v.Field("landscapeAnchor", landscapeAnchor);
    v.Field("landscapeOffset", landscapeOffset);
    v.Field("landscapeSize", landscapeSize);
}

}  // namespace wordgame
