#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/Text.h"

namespace sdk {

// The simulated network's ads as the player sees them, drawn as UI on a canvas
// of their own above every scene's and kept across scene loads: a banner strip
// along the top of the screen, and a full-screen ad that covers the game, counts
// its seconds down and offers a close button once it may be skipped.
class SimulatedAdScreen : public engine::Component {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr float kBannerHeight = 120;  // reference units of a 1080 × 1920 portrait screen

    // Builds the screen in the current world.
    static SimulatedAdScreen& Create();

    void SetBannerShown(bool shown);
    // Screen pixels per reference unit, as the game's canvas has them, so the
    // banner is as tall as the band the game keeps free for it.
    void SetScale(float pixelsPerUnit);
    // `close` runs when the player presses the close button.
    void ShowFullScreen(const std::string& title, double seconds, double skippableAfter, std::function<void()> close);
    void HideFullScreen();

    void reflect(engine::FieldVisitor& v) override;

private:
    engine::Routine CountDown(double seconds, double skippableAfter);

    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::GameObject> fullScreen_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::GameObject> closeButton_;
    std::function<void()> close_;
    engine::RoutineHandle countingDown_;
};

}  // namespace sdk
