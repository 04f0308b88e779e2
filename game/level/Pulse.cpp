/*
 * Swells a label by changing its font size frame by frame and then restores it. Play starts or
 * restarts the Swell coroutine, and both Swell and OnDisable return to the size held in
 * restingSize_.
 */
#include "game/level/Pulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/state/PrefKeys.h"

namespace wordgame {

void Pulse::Play() {
    if (PrefKeys::reducedMotion.Get() || !gameObject().activeInHierarchy()) return;
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    // During a pulse the label's size is already enlarged, so a restart keeps the earlier resting
    // size; reading it again would make the label grow with each restart.
    if (playing_)
        StopCoroutine(routine_);
    else
        restingSize_ = label->fontSize;  // taken afresh, in case the layout resized the label since
    playing_ = true;
    routine_ = StartCoroutine(Swell());
}

// Up and back down along half a sine wave.
engine::Routine Pulse::Swell() {
    for (float t = 0; t < kSeconds; t += engine::Time::deltaTime()) {
        // The peak comes halfway: at 0.2 s the sine is 1, so a size of 40 becomes 60.
        SetScale(1 + (kPeakScale - 1) * std::sin(std::numbers::pi_v<float> * t / kSeconds));
        co_await engine::NextFrame{};
    }
    SetScale(1);
    playing_ = false;
}

void Pulse::OnDisable() {
    SetScale(1);
    playing_ = false;
}

void Pulse::SetScale(float scale) {
    auto* label = GetComponent<engine::Text>();
    // A resting size of 0 means no pulse has run yet, and the label is left as it is.
    if (label && restingSize_ > 0) label->fontSize = int(std::lround(float(restingSize_) * scale));
}

}  // namespace wordgame
