#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace wordgame {

// The classic level's controller, enabled by zap once the level is built:
// restores the progress onto the rows, keeps the tip, next-level and
// found-words labels current, grants the free tip, flushes on pause, goes
// back on the device back key and shows interstitials at intervals.
class game : public engine::Component {
public:
    static constexpr float kAdDelay = 0.2f;
    static constexpr int32_t kFirstAdAfter = 120;  // seconds into the first level of a run

    engine::Ref<engine::GameObject> help;       // the tip button
    engine::Ref<engine::GameObject> nextLevel;  // the next-level button
    std::string nextLevelSprite;                // its image when active
    engine::Ref<engine::Text> stats;            // found words " / " target words
    engine::Ref<engine::Button> btnShowVideo;

    static inline int32_t countOpenScene = 0;
    static inline int32_t timeLessAd = 0;  // seconds since the last interstitial attempt

    void ShowRewardedVideo();
    // Tries an interstitial `time` seconds after one is found loaded.
    static engine::Routine showAd(float time);

    static void ResetStatics();
    void reflect(engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine CountAdTime();
    static void RestoreTipLetters();
    static void RestoreFoundWords();
    void ActivateNextLevel();
};

}  // namespace wordgame
