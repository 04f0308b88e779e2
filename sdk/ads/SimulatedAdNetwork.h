#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/ads/SimulatedAdScreen.h"
#include "sdk/ads/SimulatedAdSettings.h"

namespace sdk {

// An ad network that runs on this machine. Loads take a settable delay of real
// time; fill and failures are settable; every callback goes through the
// main-thread queue, never from inside the call that caused it. What is on
// screen is drawn by a SimulatedAdScreen in the current world, made when the
// first ad shows: the banner strip, and the full-screen ad with its countdown
// and its close button once it may be skipped. Automatic caching starts on for every kind, as on a real network; with
// it on, a kind is cached at initialisation and again after each close.
// Main thread only.
class SimulatedAdNetwork final : public AdMediation {
public:
    static constexpr double defaultLoadDelay = 2;
    static constexpr double defaultVideoLength = 15;

    SimulatedAdNetwork();
    // Moving in a fresh network is how a reset drops every pending callback of the old one.
    SimulatedAdNetwork(SimulatedAdNetwork&&) = default;
    SimulatedAdNetwork& operator=(SimulatedAdNetwork&&) = default;

    // The network AdMediation::Instance() gives when no other is installed.
    static SimulatedAdNetwork& ProcessWide();

    void SetLocationTracking(bool enabled) override;
    void SetAutoCache(int adKinds, bool enabled) override;
    void Initialize(const std::string& appKey, int adKinds) override;
    // Non-owning; the listener must stay alive until replaced (nullptr for none).
    void SetRewardedVideoListener(RewardedVideoListener* listener) override;

    void Cache(int adKinds) override;
    // True when an ad of any of the given full-screen kinds is loaded.
    bool IsLoaded(int adKinds) const override;
    bool Show(int adKind) override;
    bool ShowBanner(BannerPosition position) override;

    // The screen the ads are drawn on, once the first ad has needed it; null before.
    SimulatedAdScreen* screen() const { return screen_.get(); }

    // The simulation's settings; each applies to loads and shows requested after it.
    void Configure(const SimulatedAdSettings& settings);
    void SetLoadDelay(double seconds) { loadDelay_ = seconds; }
    void SetFill(bool filled) { fill_ = filled; }
    void SetVideoLength(double seconds) { videoLength_ = seconds; }
    void SetSkippableAfter(double seconds) { skippableAfter_ = seconds; }
    void FailNextRewardedVideoLoads(int count) { failingLoads_ = count; }
    void FailNextShow() { failNextShow_ = true; }

    // What the player or the network does while an ad is up.
    // Closes the full-screen ad on screen before its end: no reward.
    void CloseVideoEarly();
    // The loaded rewarded video goes stale and can no longer be shown.
    void ExpireRewardedVideo();

    bool initialized() const { return initialized_; }
    int initializedKinds() const { return initializedKinds_; }
    const std::string& appKey() const { return appKey_; }
    bool locationTracking() const { return locationTracking_; }
    bool autoCache(AdKind kind) const { return (autoCacheKinds_ & kind) != 0; }
    bool bannerShown() const { return banner_.has_value(); }
    std::optional<BannerPosition> bannerPosition() const { return banner_; }
    // The full-screen ad on screen, from Show until it closes.
    std::optional<AdKind> currentlyShowing() const { return showing_; }

private:
    struct FullScreenAd {
        bool loaded = false;
        bool loading = false;
    };

    FullScreenAd& Slot(AdKind kind) { return kind == Interstitial ? interstitial_ : rewarded_; }
    const FullScreenAd& Slot(AdKind kind) const { return kind == Interstitial ? interstitial_ : rewarded_; }
    void StartLoad(AdKind kind);
    void FinishLoad(AdKind kind, bool filled);
    bool ShowRewardedVideo();
    bool ShowInterstitial();
    bool CanShow(AdKind kind);
    void PutOnScreen(AdKind kind);
    void TakeOffScreen();
    SimulatedAdScreen& Screen();
    void Closed(AdKind kind, bool finished);
    // Runs `step` after `delay` seconds of real time, unless this network has been reset or destroyed.
    void Later(double delay, std::function<void()> step);
    // Calls the listener registered when the callback's turn comes, if any.
    void Notify(std::function<void(RewardedVideoListener&)> callback);

    double loadDelay_ = defaultLoadDelay;
    bool fill_ = true;
    double videoLength_ = defaultVideoLength;
    double skippableAfter_ = SimulatedAdSettings{}.skippableAfterSeconds;
    int failingLoads_ = 0;
    bool failNextShow_ = false;

    bool initialized_ = false;
    int initializedKinds_ = 0;
    std::string appKey_;
    bool locationTracking_ = true;
    int autoCacheKinds_ = Interstitial | Banner | RewardedVideo;
    RewardedVideoListener* listener_ = nullptr;

    FullScreenAd interstitial_;
    FullScreenAd rewarded_;
    std::optional<BannerPosition> banner_;
    std::optional<AdKind> showing_;
    engine::Ref<SimulatedAdScreen> screen_;
    int showCount_ = 0;  // tells a show's end apart from a later show's
    std::shared_ptr<int> alive_;
};

}  // namespace sdk
