#pragma once

namespace wordgame {

class rateActive;

// The rating popup with its five stars, and the rateActive that decides when
// it shows: one object kept across scene loads, on a canvas of its own above
// every scene's popups, so it shows over whichever scene is loaded.
class RatePopup {
public:
    static constexpr int kSortingOrder = 60;  // over a scene's popups, under the loading overlay
    static constexpr int kStars = 5;

    // Built when the game starts, before the remote settings can first arrive.
    static rateActive& Build();
};

}  // namespace wordgame
