/*
 * Keeps a rewarded video requested ahead of need and reports how its showing ended. Configure
 * stores the service, timers and unit ids and clears the state; Start then connects the service's
 * signals and makes the first request. InterstitialLoaded and InterstitialAvailable together carry
 * the state: both true means a video is ready, loaded alone means the request failed, both false
 * means nothing is ready yet. The end of a showing leads straight to the next request, a failure
 * to one after a delay.
 */
#include "Advertising.h"

#include "platform/Log.h"

#include <vector>

namespace quadrel {

namespace {

const std::string GAME_CONTINUE = "fsGameContinue";

// Undoes the subscriptions to the service's events.
std::vector<std::function<void()>> sDisconnects;
// Tells apart the retries of an earlier Configure, which must not act any more.
uint64_t sGeneration = 0;

template <typename Sig, typename Fn>
void subscribe(Sig& signal, Fn fn) {
    auto id = signal.connect(std::move(fn));
    // The undo action holds a reference to the signal, so it has to run while the service that
    // owns the signal still exists.
    sDisconnects.push_back([&signal, id] { signal.disconnect(id); });
}

} // namespace

std::function<void()> Advertising::BannerOnShow;
bool Advertising::BannerShown = false;
bool Advertising::InterstitialLoaded = false;
bool Advertising::InterstitialAvailable = false;
Advertising::EndHandler Advertising::InterstitialEnd;
bool Advertising::Rewarded = false;

std::shared_ptr<IAdService> Advertising::sService;
platform::Timers* Advertising::sTimers = nullptr;
Advertising::Units Advertising::sUnits;
bool Advertising::sRequestPending = false;
platform::Timers::Id Advertising::sRetryTimer = 0;

void Advertising::disconnect() {
    for (auto& undo : sDisconnects) undo();
    sDisconnects.clear();
}

void Advertising::Configure(std::shared_ptr<IAdService> service, platform::Timers* timers, Units units) {
    // Has to come before sService is replaced: the assignment may destroy the old service, and the
    // undo actions refer to its signals.
    disconnect();
    // A retry set on the earlier timers is left to lapse: they may be gone already.
    ++sGeneration;
    sRetryTimer = 0;
    sService = std::move(service);
    sTimers = timers;
    sUnits = std::move(units);
    BannerOnShow = nullptr;
    BannerShown = false;
    InterstitialLoaded = false;
    InterstitialAvailable = false;
    InterstitialEnd = nullptr;
    Rewarded = false;
    sRequestPending = false;
}

void Advertising::Start(std::function<void()>) {
    if (!sService || !sService->isSupported()) return;
    // Without this a second Start would connect every handler twice, and one event would be
    // handled two times.
    disconnect();
    if (!sTimers) platform::Log::error("Advertising: no timers given; a failed video request will not be retried");
    sService->initialize(sUnits.initUnitId, sUnits.initSecondUnitId);
    IAdService& s = *sService;
    subscribe(s.adReceived, [](bool rewardedVideo) { onAdReceived(rewardedVideo); });
    subscribe(s.adFailed, [](bool rewardedVideo) { onAdFailed(rewardedVideo); });
    subscribe(s.fullscreenDismissed, [] { endShowing(true); });
    subscribe(s.videoRewarded, [] { Rewarded = true; });
    // Closing reports whatever videoRewarded has recorded by then, so a video closed without a
    // reward ends with false.
    subscribe(s.videoClosed, [] { endShowing(Rewarded); });
    requestVideo();
}

void Advertising::requestVideo() {
    InterstitialLoaded = false;
    InterstitialAvailable = false;
    sRequestPending = true;
    sService->requestRewardedVideo(sUnits.videoUnitId, false, sUnits.videoSecondUnitId);
}

void Advertising::onAdReceived(bool rewardedVideo) {
    if (!rewardedVideo) {
        BannerShown = true;
        if (auto onShow = std::move(BannerOnShow)) {
            // Emptied before the call, so the handler runs for one banner only and may set a new
            // handler from inside.
            BannerOnShow = nullptr;
            onShow();
        }
        return;
    }
    sRequestPending = false;
    InterstitialLoaded = true;
    InterstitialAvailable = true;
}

void Advertising::onAdFailed(bool rewardedVideo) {
    if (!rewardedVideo) return;
    sRequestPending = false;
    // Loaded without available is the mark of a failed request, which onRetry looks for.
    InterstitialLoaded = true;
    InterstitialAvailable = false;
    if (!sTimers) return;
    // Keeps at most one retry waiting on these timers.
    if (sRetryTimer) sTimers->cancel(sRetryTimer);
    const uint64_t generation = sGeneration;
    sRetryTimer = sTimers->setTimeout(RETRY_MS, [generation] {
        if (generation == sGeneration) onRetry();
    });
}

void Advertising::onRetry() {
    sRetryTimer = 0;
    const bool failed = InterstitialLoaded && !InterstitialAvailable;
    // A showing asked for while the request had failed moved the state to waiting with no
    // request under way; without this retry no video would ever be requested again.
    const bool idle = !InterstitialLoaded && !InterstitialAvailable && !sRequestPending;
    if (failed || idle) requestVideo();
}

void Advertising::endShowing(bool viewFull) {
    // Taken out before the call, so a second end event finds no handler and cannot report the same
    // showing twice.
    EndHandler onEnd = std::move(InterstitialEnd);
    InterstitialEnd = nullptr;
    if (onEnd) onEnd(viewFull);
    requestVideo();
}

bool Advertising::ShowMoreAppsButton() { return false; }

void Advertising::ShowMoreAppsScreen() {}

void Advertising::ShowFullscreenAd(const std::string& adId, EndHandler onEnd, std::function<void()> onWait) {
    if (adId != GAME_CONTINUE) {
        if (onEnd) onEnd(false);
        return;
    }
    // Clears the reward of an earlier showing, which would otherwise count for this one.
    Rewarded = false;
    // Read before the flags are cleared. Clearing them even when no video is ready turns a failed
    // state into the idle one that onRetry also accepts.
    const bool ready = InterstitialLoaded && InterstitialAvailable;
    InterstitialLoaded = false;
    InterstitialAvailable = false;
    if (!ready || !sService) {
        if (onEnd) onEnd(false);
        return;
    }
    if (onWait) onWait();
    // Stored before the service is called, so an end event raised during that call already finds
    // its handler.
    InterstitialEnd = std::move(onEnd);
    sService->showRewardedVideo();
}

bool Advertising::HasBanner(const std::string&) { return false; }

void Advertising::ShowBanner(const std::string&, int32_t, int32_t, bool, std::function<void()>) {
    BannerShown = false;
}

void Advertising::HideBanner(const std::string&) {
    if (BannerShown && sService) sService->removeBanner();
}

} // namespace quadrel
