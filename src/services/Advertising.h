#pragma once
// The advertising facade: full-screen adverts, the rewarded video of the
// continue offer and banners. Only the rewarded video does anything; every
// other showing ends at once with onEnd(false), and no banner is requested.
//
// The rewarded video moves between three states, kept in InterstitialLoaded
// (L) and InterstitialAvailable (A): waiting (L and A false: a request may be
// under way), ready (both true: a video is loaded) and failed (L true, A
// false: the last request failed and a retry follows 2000 ms later).
#include "services/IAdService.h"
#include "platform/Timers.h"

#include <functional>
#include <memory>
#include <string>

namespace quadrel {

class Advertising {
public:
    /// The advertising account's ad-unit ids: deployment settings, empty unless the build supplies them.
    struct Units {
        std::string initUnitId;        ///< given to the service when it is initialised
        std::string initSecondUnitId;  ///< given to the service when it is initialised
        std::string videoUnitId;       ///< sent with every rewarded-video request
        std::string videoSecondUnitId; ///< sent with every rewarded-video request
    };
    /// Called once by onEnd of a showing; true when the player saw the whole video.
    using EndHandler = std::function<void(bool viewFull)>;

    /// How long a failed rewarded-video request waits before it is made again.
    static constexpr double RETRY_MS = 2000;

    /// Sets the service, the timers for the retry (not owned) and the ad-unit ids, and puts
    /// every state back to its start. Without it the facade has no service (as on the desktop).
    static void Configure(std::shared_ptr<IAdService> service, platform::Timers* timers, Units units);

    /// Initialises a supported service, subscribes to its events and requests the first
    /// rewarded video; does nothing where the service is unsupported. onCached is never called.
    static void Start(std::function<void()> onCached);
    /// Whether the more-apps buttons show: false.
    static bool ShowMoreAppsButton();
    /// Shows the more-apps screen: does nothing.
    static void ShowMoreAppsScreen();
    /// Shows the advert of placement adId. For every placement but "fsGameContinue" onEnd(false)
    /// runs before the call returns; for "fsGameContinue" a ready video is shown (onWait at
    /// once, onEnd once the video closes), else onEnd(false) runs at once.
    static void ShowFullscreenAd(const std::string& adId, EndHandler onEnd, std::function<void()> onWait = {});
    /// Whether the placement has a banner strip: false for every id.
    static bool HasBanner(const std::string& adId);
    /// Clears BannerShown; no banner is requested and the handler is never called.
    static void ShowBanner(const std::string& adId, int32_t offsetX, int32_t offsetY, bool isTablet,
                           std::function<void()> onShowBannerHandler);
    /// Removes the service's banner when one has arrived.
    static void HideBanner(const std::string& adId);

private:
    static void requestVideo();
    static void endShowing(bool viewFull);
    static void onAdReceived(bool rewardedVideo);
    static void onAdFailed(bool rewardedVideo);
    static void onRetry();
    static void disconnect();
    template <typename Sig, typename Fn>
    static void subscribe(Sig& signal, Fn fn);

    struct State;  // the state of the run, kept in the current world
    static State& state();

};

} // namespace quadrel
