#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/shell/DontDestroyMonoSingleton.h"
#include "sdk/ads/RewardedVideoListener.h"

namespace wordgame {

// The app's advertising: starts the mediation after login, shows the banner on
// Android, and runs the rewarded video that earns tips. A video is prepared only
// when the player has no tips left, and at most once per watch interval.
class appodeal : public Project::Utils::DontDestroyMonoSingleton<appodeal>, public sdk::RewardedVideoListener {
public:
    std::string appKey;
    bool isLoadedRewardedVideo = false;
    bool isCachingRewardedVideo = false;
    bool isInit = false;
    bool isUnityRewardedVideo = false;
    static inline int32_t intervalInterestialAd = 450;
    int32_t intervalWatchVideoAd = 600;
    int32_t lastTimeWatchAd = 0;

    // The deployment's ad network key, given to every appodeal when it is made.
    static inline std::string deploymentAppKey;

    appodeal();

    void BtnShowVideo(engine::Button* button);
    void Init();
    void ShowBanner();
    void ShowInterestial();
    void ShowRewardedVideo();
    void Cache();
    engine::Routine _cache();

    void OnRewardedVideoLoaded(bool isPrecache) override;
    void OnRewardedVideoFailedToLoad() override;
    void OnRewardedVideoShowFailed() override;
    void OnRewardedVideoShown() override;
    void OnRewardedVideoFinished(double amount, std::string currency) override;
    void OnRewardedVideoClosed(bool finished) override;
    void OnRewardedVideoExpired() override;
    void OnRewardedVideoClicked() override;

protected:
    void OnReleaseResource() override;

private:
    void SetButtonVisible(bool visible);
    static int32_t NowUtcSeconds();

    engine::Ref<engine::Button> btnShowVideo;
};

}  // namespace wordgame
