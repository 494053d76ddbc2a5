#pragma once
// An advertising service for tests: it records what the facade asks of it, and
// the test plays the service's side by raising its events one by one.
#include "services/IAdService.h"

#include <string>
#include <vector>

namespace quadrel {

class FakeAdService : public IAdService {
public:
    /// A service that is supported unless told otherwise.
    explicit FakeAdService(bool supported = true) : _supported(supported) {}

    bool isSupported() const override { return _supported; }
    void initialize(const std::string& unitId, const std::string& secondUnitId) override;
    void requestRewardedVideo(const std::string& unitId, bool flag, const std::string& secondUnitId) override;
    void showRewardedVideo() override { ++shows; }
    void removeBanner() override { ++bannerRemovals; }

    /// The service delivers the requested rewarded video.
    void deliverVideo() { adReceived.emit(true); }
    /// The rewarded-video request fails.
    void failVideo() { adFailed.emit(true); }
    /// The player watched to the end: the reward event, then the close.
    void watchToEnd();

    /// The ids of initialize(), in order; empty until it is called.
    std::vector<std::string> initIds;
    /// One entry per rewarded-video request: its two ad-unit ids joined by "|" and the flag.
    std::vector<std::string> requests;
    /// Calls of showRewardedVideo() and removeBanner().
    int shows = 0;
    int bannerRemovals = 0;

private:
    bool _supported;
};

} // namespace quadrel
