#pragma once
// The mobile advertising service as the advertising facade uses it: a supported
// test, initialisation, rewarded-video request and showing, banner removal, and
// the service's events, delivered on the main thread between frames.
#include "platform/Signal.h"

#include <string>

namespace quadrel {

class IAdService {
public:
    virtual ~IAdService() = default;
    /// Whether the service works on this device.
    virtual bool isSupported() const = 0;
    /// Initialises the service with the account's two initialisation ad-unit ids.
    virtual void initialize(const std::string& unitId, const std::string& secondUnitId) = 0;
    /// Asks for a rewarded video with an ad-unit id, a flag (passed as false) and a second ad-unit id.
    virtual void requestRewardedVideo(const std::string& unitId, bool flag, const std::string& secondUnitId) = 0;
    /// Shows the pending rewarded video.
    virtual void showRewardedVideo() = 0;
    /// Removes the banner.
    virtual void removeBanner() = 0;

    /// An advert arrived; true for a rewarded video, false for a banner.
    platform::Signal<bool> adReceived;
    /// An advert failed to arrive; true for a rewarded video.
    platform::Signal<bool> adFailed;
    /// A full-screen advert was presented.
    platform::Signal<> fullscreenPresented;
    /// A full-screen advert was dismissed.
    platform::Signal<> fullscreenDismissed;
    /// The rewarded video was opened.
    platform::Signal<> videoOpened;
    /// The rewarded video started playing.
    platform::Signal<> videoStarted;
    /// The rewarded video granted its reward.
    platform::Signal<> videoRewarded;
    /// The rewarded video was closed.
    platform::Signal<> videoClosed;
};

} // namespace quadrel
