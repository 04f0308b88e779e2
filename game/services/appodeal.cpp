/*
 * Connects the ad mediation to the game's tips and video button. Init reads the remote settings,
 * starts the mediation and registers this object as its listener; until then Cache does nothing.
 * Cache starts _cache, which waits out the rest of the watch interval before requesting a video,
 * and the listener callbacks then update the loading flags and the button. A finished video adds
 * tips and stores the time from which the next wait is counted.
 */
#include "game/services/appodeal.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingInt.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/PrefKeys.h"
#include "game/state/main.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/remote/RemoteSettings.h"

namespace wordgame {
namespace {

using engine::PlayerPrefs;
using sdk::AdMediation;

constexpr int32_t kTipsPerVideo = 5;

}  // namespace

appodeal::appodeal() : appKey(deploymentAppKey) {}

void appodeal::BtnShowVideo(engine::Button* button) {
    btnShowVideo = button;
    // The video may have loaded before this button was handed over, so the button takes the
    // current state at once.
    if (button && !isUnityRewardedVideo) button->gameObject().SetActive(isLoadedRewardedVideo);
}

void appodeal::Init() {
    // Init is called after each login, but the setup must happen once.
    if (isInit) return;
    isInit = true;

    intervalInterestialAd = sdk::RemoteSettings::GetInt("intervalInterestialAd", 450);
    intervalWatchVideoAd = sdk::RemoteSettings::GetInt("intervalWatchVideoAd", 600);
    isUnityRewardedVideo = sdk::RemoteSettings::GetBool("isUnityRewardedVideo", false);

    AdMediation& ads = AdMediation::Instance();
    ads.SetLocationTracking(false);
    // With automatic caching off, _cache decides when a rewarded video is requested.
    ads.SetAutoCache(sdk::RewardedVideo, false);
    ads.Initialize(appKey, sdk::Interstitial | sdk::Banner | sdk::RewardedVideo);
    ads.SetRewardedVideoListener(this);

    // Must precede Cache, which measures its wait from this value.
    lastTimeWatchAd = PrefKeys::timeWatchAd.GetOr(lastTimeWatchAd);
    ShowBanner();
    if (main::getHelp() == 0) Cache();
}

void appodeal::ShowBanner() {
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        AdMediation::Instance().ShowBanner(sdk::BannerPosition::Top);
}

void appodeal::ShowInterestial() {
    if (AdMediation::Instance().IsLoaded(sdk::Interstitial)) AdMediation::Instance().Show(sdk::Interstitial);
}

void appodeal::ShowRewardedVideo() {
    if (!isUnityRewardedVideo) AdMediation::Instance().Show(sdk::RewardedVideo);
}

void appodeal::Cache() {
    if (!isLoadedRewardedVideo && !isCachingRewardedVideo && isInit) StartCoroutine(_cache());
}

engine::Routine appodeal::_cache() {
    // The routine is public and can be started without Cache, so it repeats the test.
    if (isLoadedRewardedVideo || isCachingRewardedVideo || !isInit) co_return;
    engine::Log::Debug("Caching");
    // Set before the wait, so further Cache calls during it do not start a second request.
    isCachingRewardedVideo = true;
    int64_t elapsed = int64_t(NowUtcSeconds()) - lastTimeWatchAd;
    // With an interval of 600 and 200 seconds elapsed, this waits 400 seconds.
    if (elapsed < intervalWatchVideoAd) co_await engine::WaitForSeconds{double(intervalWatchVideoAd - elapsed)};
    if (!isUnityRewardedVideo) AdMediation::Instance().Cache(sdk::RewardedVideo);
}

void appodeal::OnRewardedVideoLoaded(bool) {
    isLoadedRewardedVideo = true;
    isCachingRewardedVideo = false;
    SetButtonVisible(true);
    engine::Log::Debug("Rewarded Video Loaded");
}

void appodeal::OnRewardedVideoFailedToLoad() {
    // Must be cleared first, or Cache would return without trying again.
    isCachingRewardedVideo = false;
    Cache();
}

void appodeal::OnRewardedVideoShowFailed() { Cache(); }

void appodeal::OnRewardedVideoShown() {
    isLoadedRewardedVideo = false;
    SetButtonVisible(false);
}

void appodeal::OnRewardedVideoFinished(double, std::string) {
    // The saturating sum stops at the integer limit instead of overflowing.
    main::setHelp(engine::SaturatingInt::Add(main::getHelp(), kTipsPerVideo));
    PrefKeys::timeWatchAd.Set(NowUtcSeconds());
    PlayerPrefs::Save();
    lastTimeWatchAd = NowUtcSeconds();
    SetButtonVisible(false);
}

void appodeal::OnRewardedVideoClosed(bool) { SetButtonVisible(false); }

void appodeal::OnRewardedVideoExpired() { Cache(); }

void appodeal::OnRewardedVideoClicked() {}

void appodeal::OnReleaseResource() {
    // The mediation outlives this component in tests and must not call a dead listener.
    if (isInit) AdMediation::Instance().SetRewardedVideoListener(nullptr);
}

void appodeal::SetButtonVisible(bool visible) {
    if (btnShowVideo) btnShowVideo->gameObject().SetActive(visible);
}

int32_t appodeal::NowUtcSeconds() { return int32_t(engine::Time::utcNowSeconds()); }

}  // namespace wordgame
