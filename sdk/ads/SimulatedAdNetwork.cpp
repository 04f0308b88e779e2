/*
 * Simulates loading and showing ads with a pair of flags per full-screen kind and timed steps on
 * the main-thread queue. A load runs from StartLoad through Later to FinishLoad. A show passes
 * CanShow and PutOnScreen, then ends by its timer or by CloseVideoEarly; both lead to Closed,
 * which may start the next load. Initialize has to come before Cache, and one full-screen ad at
 * most is up at a time. Queued steps watch alive_ through a weak pointer, so replacing the network
 * silences them.
 */
#include "sdk/ads/SimulatedAdNetwork.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/ads/RewardedVideoListener.h"

namespace sdk {
namespace {

// Banner is left out because it has no load state; Initialize, Cache and IsLoaded pass over it.
constexpr std::array<AdKind, 2> fullScreenKinds = {Interstitial, RewardedVideo};

// What a rewarded video pays, as the network reports it.
constexpr double rewardAmount = 1;
constexpr const char* rewardCurrency = "tips";

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() : alive_(std::make_shared<int>(0)) {}

SimulatedAdNetwork& SimulatedAdNetwork::ProcessWide() {
    static SimulatedAdNetwork network;
    return network;
}

void SimulatedAdNetwork::Configure(const SimulatedAdSettings& settings) {
    fill_ = settings.fill;
    failingLoads_ = settings.failedLoads;
    loadDelay_ = settings.loadSeconds;
    videoLength_ = settings.videoSeconds;
    skippableAfter_ = settings.skippableAfterSeconds;
}

void SimulatedAdNetwork::SetLocationTracking(bool enabled) { locationTracking_ = enabled; }

void SimulatedAdNetwork::SetAutoCache(int adKinds, bool enabled) {
    // With every kind on the mask is 7; turning RewardedVideo (4) off leaves 3.
    autoCacheKinds_ = enabled ? autoCacheKinds_ | adKinds : autoCacheKinds_ & ~adKinds;
}

void SimulatedAdNetwork::Initialize(const std::string& appKey, int adKinds) {
    if (initialized_) {
        engine::Log::Debug("SimulatedAdNetwork: already initialised; Initialize ignored");
        return;
    }
    initialized_ = true;
    initializedKinds_ = adKinds;
    appKey_ = appKey;
    engine::Log::Debug("SimulatedAdNetwork: initialised");
    for (AdKind kind : fullScreenKinds)
        if ((adKinds & kind) && autoCache(kind)) StartLoad(kind);
}

void SimulatedAdNetwork::SetRewardedVideoListener(RewardedVideoListener* listener) { listener_ = listener; }

void SimulatedAdNetwork::Cache(int adKinds) {
    if (!initialized_) {
        engine::Log::Warning("SimulatedAdNetwork: Cache before Initialize is ignored");
        return;
    }
    for (AdKind kind : fullScreenKinds) {
        if (!(adKinds & kind)) continue;
        if (initializedKinds_ & kind) {
            StartLoad(kind);
        } else {
            engine::Log::Warning("SimulatedAdNetwork: Cache of an ad kind not given to Initialize is ignored");
        }
    }
}

bool SimulatedAdNetwork::IsLoaded(int adKinds) const {
    for (AdKind kind : fullScreenKinds)
        if ((adKinds & kind) && Slot(kind).loaded) return true;
    return false;
}

bool SimulatedAdNetwork::Show(int adKind) {
    // Needs exactly one kind: Interstitial | RewardedVideo is 5 and falls to default.
    switch (adKind) {
        case RewardedVideo: return ShowRewardedVideo();
        case Interstitial: return ShowInterstitial();
        default:
            engine::Log::Warning("SimulatedAdNetwork: Show takes one full-screen ad kind; banners use ShowBanner");
            return false;
    }
}

bool SimulatedAdNetwork::ShowBanner(BannerPosition position) {
    // initializedKinds_ is 0 until Initialize, so banners are refused before it as well.
    if (!(initializedKinds_ & Banner)) return false;
    banner_ = position;
    Screen().SetBannerShown(true);
    return true;
}

void SimulatedAdNetwork::CloseVideoEarly() {
    if (!showing_) return;
    // Copied first, since TakeOffScreen clears showing_.
    AdKind kind = *showing_;
    TakeOffScreen();  // the show's scheduled end now finds nothing to close
    Later(0, [this, kind] { Closed(kind, false); });
}

void SimulatedAdNetwork::ExpireRewardedVideo() {
    if (!rewarded_.loaded) return;
    rewarded_.loaded = false;
    Notify([](RewardedVideoListener& listener) { listener.OnRewardedVideoExpired(); });
}

void SimulatedAdNetwork::StartLoad(AdKind kind) {
    FullScreenAd& ad = Slot(kind);
    // Repeated requests neither stack up loads nor use up an injected failure.
    if (ad.loaded || ad.loading) return;
    ad.loading = true;
    // The outcome is fixed at request time, so SetFill during the delay does not change it. With
    // failingLoads_ at 2, the next two rewarded loads fail and the third follows fill_ again.
    bool filled = fill_;
    if (kind == RewardedVideo && failingLoads_ > 0) {
        --failingLoads_;
        filled = false;
    }
    Later(loadDelay_, [this, kind, filled] { FinishLoad(kind, filled); });
}

void SimulatedAdNetwork::FinishLoad(AdKind kind, bool filled) {
    FullScreenAd& ad = Slot(kind);
    // Both flags are settled before the listener is called, so it may call Cache or Show from the
    // callback. A failed load leaves both false, and nothing here retries it.
    ad.loading = false;
    ad.loaded = filled;
    if (kind != RewardedVideo || !listener_) return;
    if (filled) {
        listener_->OnRewardedVideoLoaded(false);
    } else {
        listener_->OnRewardedVideoFailedToLoad();
    }
}

bool SimulatedAdNetwork::ShowRewardedVideo() {
    if (!CanShow(RewardedVideo)) {
        Notify([](RewardedVideoListener& listener) { listener.OnRewardedVideoShowFailed(); });
        return false;
    }
    Notify([](RewardedVideoListener& listener) { listener.OnRewardedVideoShown(); });
    PutOnScreen(RewardedVideo);
    return true;
}

bool SimulatedAdNetwork::ShowInterstitial() {
    if (!CanShow(Interstitial)) return false;
    PutOnScreen(Interstitial);
    return true;
}

// An injected show failure is spent only by a show that would otherwise succeed,
// and leaves the ad loaded for the next try.
bool SimulatedAdNetwork::CanShow(AdKind kind) {
    if (showing_ || !Slot(kind).loaded) return false;
    if (!failNextShow_) return true;
    failNextShow_ = false;
    return false;
}

void SimulatedAdNetwork::PutOnScreen(AdKind kind) {
    engine::Log::Debug(kind == RewardedVideo ? "SimulatedAdNetwork: showing a rewarded video"
                                             : "SimulatedAdNetwork: showing an interstitial");
    // A show uses up the ad, so the next one needs a new load.
    Slot(kind).loaded = false;
    showing_ = kind;
    int show = ++showCount_;
    // The close callback does not go through Later, so it needs its own check that the network
    // still exists.
    std::weak_ptr<int> alive = alive_;
    Screen().ShowFullScreen(kind == RewardedVideo ? "Рекламное видео" : "Реклама", videoLength_, skippableAfter_,
                            [this, alive] {
                                if (!alive.expired()) CloseVideoEarly();
                            });
    // The timer cannot be cancelled, so it compares show numbers. If show 1 of 15 seconds is
    // closed at 5 and show 2 starts at 8, the timer at 15 carries 1 while showCount_ is 2 and does
    // nothing; show 2 ends at 23.
    Later(videoLength_, [this, kind, show] {
        if (!showing_ || showCount_ != show) return;  // closed early
        TakeOffScreen();
        Closed(kind, true);
    });
}

void SimulatedAdNetwork::TakeOffScreen() {
    showing_.reset();
    if (screen_) screen_->HideFullScreen();
}

SimulatedAdScreen& SimulatedAdNetwork::Screen() {
    if (!screen_) screen_ = &SimulatedAdScreen::Create();
    return *screen_;
}

void SimulatedAdNetwork::Closed(AdKind kind, bool finished) {
    if (kind == RewardedVideo && listener_) {
        // The reward is reported before the close; an ad closed early reports only the close.
        if (finished) listener_->OnRewardedVideoFinished(rewardAmount, rewardCurrency);
        listener_->OnRewardedVideoClosed(finished);
    }
    // Runs after the callbacks: if the listener has already called Cache, StartLoad sees the
    // loading flag and returns.
    if (initialized_ && autoCache(kind)) StartLoad(kind);
}

void SimulatedAdNetwork::Later(double delay, std::function<void()> step) {
    engine::World& world = engine::World::current();
    // Weak on purpose: a shared pointer held by the queue would keep the token alive, and steps
    // would then run on a network that is gone.
    std::weak_ptr<int> alive = alive_;
    world.mainThread().PostAt(world.time().realtime + delay, [alive, step = std::move(step)] {
        if (!alive.expired()) step();
    });
}

void SimulatedAdNetwork::Notify(std::function<void(RewardedVideoListener&)> callback) {
    Later(0, [this, callback = std::move(callback)] {
        if (listener_) callback(*listener_);
    });
}

}  // namespace sdk
