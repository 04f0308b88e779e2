#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace wordgame {

// Shared look of the authored scenes: portrait reference size and a calm palette.
struct SceneStyle {
    static constexpr engine::Vector2 kReferenceResolution{1080, 1920};
    // Two portrait columns side by side, for screens wider than tall.
    static constexpr engine::Vector2 kLandscapeResolution{2160, 1200};
    static constexpr float kColumnOffset = 540;  // a column's centre from the canvas's
    // 48 dp on the reference phone, 360 dp across 1080 px.
    static constexpr float kTouchTarget = 144;
    static constexpr float kTileRimWidth = 4;
    static constexpr int kOverlaySortingOrder = 100;
    static constexpr int kPopupSortingOrder = 50;
    // Kept free along the top of the menu and the level for the banner ad, so it covers no control.
    static constexpr float kBannerBand = 120;

    static constexpr engine::Color kOverlayColor{0.11f, 0.16f, 0.24f, 1};
    static constexpr engine::Color kBackground{0.96f, 0.94f, 0.90f, 1};     // warm paper
    static constexpr engine::Color kInk{0.15f, 0.20f, 0.23f, 1};            // text
    static constexpr engine::Color kMutedInk{0.36f, 0.38f, 0.40f, 1};  // 5.5:1 on the page, 6.3:1 on cards
    static constexpr engine::Color kPrimary{0.18f, 0.37f, 0.31f, 1};        // deep green
    static constexpr engine::Color kOnPrimary{1, 1, 1, 1};
    static constexpr engine::Color kTile{1, 1, 1, 1};                       // letter buttons
    static constexpr engine::Color kTileRim{0.36f, 0.38f, 0.40f, 1};        // a white tile's edge, 5.5:1 on the page
    static constexpr engine::Color kTilePressed{0.80f, 0.83f, 0.80f, 1};
    static constexpr engine::Color kClosedSlot{0.48f, 0.56f, 0.54f, 1};    // sage, 3:1 on the page
    static constexpr engine::Color kOpenedSlot{0.18f, 0.37f, 0.31f, 1};
    static constexpr engine::Color kTipSlot{0.91f, 0.72f, 0.29f, 1};         // amber
    static constexpr engine::Color kTippedSlot{0.60f, 0.42f, 0.08f, 1};     // ochre: opened by a tip, 4.7:1 under white
    static constexpr engine::Color kTipCount{0.96f, 0.80f, 0.40f, 1};        // amber text, 4.8:1 on deep green
    static constexpr engine::Color kAccent{0.72f, 0.33f, 0.20f, 1};          // terracotta, 4.8:1 under white
    static constexpr engine::Color kShade{0, 0, 0, 0.45f};                  // behind popups
    static constexpr engine::Color kDeepShade{0, 0, 0, 0.6f};               // a panel without a card: white on it 6:1
    static constexpr engine::Color kCard{1, 1, 1, 1};
    static constexpr engine::Color kDotOff{0.78f, 0.75f, 0.70f, 1};
    static constexpr engine::Color kClear{0, 0, 0, 0};
};

}  // namespace wordgame
