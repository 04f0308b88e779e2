#pragma once

#include <string>

namespace sdk {

class RewardedVideoListener;

// Ad kinds, combined as flags for Initialize and SetAutoCache.
enum AdKind : int { Interstitial = 1, Banner = 2, RewardedVideo = 4 };

enum class BannerPosition { Top, Bottom };

// The advertising mediation as the game sees it. One implementation talks to
// the simulated network; callbacks always arrive on the main thread.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void SetLocationTracking(bool enabled) = 0;
    virtual void SetAutoCache(int adKinds, bool enabled) = 0;
    virtual void Initialize(const std::string& appKey, int adKinds) = 0;
    virtual void SetRewardedVideoListener(RewardedVideoListener* listener) = 0;

    virtual void Cache(int adKinds) = 0;
    virtual bool IsLoaded(int adKinds) const = 0;
    // Shows a loaded ad of one kind; false when none could be shown.
    virtual bool Show(int adKind) = 0;
    virtual bool ShowBanner(BannerPosition position) = 0;

    // The mediation in use; a simulated one unless the app installs another.
    static AdMediation& Instance();
    static void Install(AdMediation* mediation);
};

}  // namespace sdk
