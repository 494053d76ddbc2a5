/*
 * Runs the rewarded video as a cycle of request, answer, showing and new request. Configure
 * installs the service and clears the state; Start then subscribes to the service's events and
 * makes the first request. onAdReceived or onAdFailed records the answer, ShowFullscreenAd uses up
 * a ready video, and endShowing reports the result and requests the next one. The state lives in
 * the current world, while the generation counter is shared by all worlds.
 */
#include "services/Advertising.h"

#include "platform/Log.h"
#include "platform/World.h"

#include <vector>

namespace quadrel {

namespace {

const std::string GAME_CONTINUE = "fsGameContinue";

// Tells apart the retries of an earlier Configure, which must not act any more. It only
// ever grows, across worlds too, so a retry left over from another world never matches.
uint64_t sGeneration = 0;

} // namespace

struct Advertising::State {
    std::function<void()> BannerOnShow{};
    std::vector<std::function<void()>> disconnects{};  // undo the subscriptions to the service's events
    bool BannerShown = false;
    bool InterstitialLoaded = false;
    bool InterstitialAvailable = false;
    EndHandler InterstitialEnd{};
    bool Rewarded = false;
    std::shared_ptr<IAdService> service{};
    platform::Timers* timers = nullptr;
    Units units{};
    // True from a request until its answer. It separates waiting for an answer from being idle,
    // which the two Interstitial flags show alike as false and false.
    bool requestPending = false;
    platform::Timers::Id retryTimer = 0;
};

Advertising::State& Advertising::state() { return platform::World::Get<State>(); }

// Connects fn and keeps the matching undo step. That step holds a reference to the signal, so it
// must run while the service that owns the signal still exists.
template <typename Sig, typename Fn>
void Advertising::subscribe(Sig& signal, Fn fn) {
    auto id = signal.connect(std::move(fn));
    state().disconnects.push_back([&signal, id] { signal.disconnect(id); });
}

void Advertising::disconnect() {
    for (auto& undo : state().disconnects) undo();
    state().disconnects.clear();
}

void Advertising::Configure(std::shared_ptr<IAdService> service, platform::Timers* timers, Units units) {
    // Must run before the service is replaced, since dropping the last reference would destroy the
    // signals that the undo steps refer to.
    disconnect();
    // A retry set on the earlier timers is left to lapse: they may be gone already.
    ++sGeneration;
    // Forgetting the id keeps a later failure from cancelling, on the new timers, an id that the
    // old ones gave out.
    state().retryTimer = 0;
    state().service = std::move(service);
    state().timers = timers;
    state().units = std::move(units);
    state().BannerOnShow = nullptr;
    state().BannerShown = false;
    state().InterstitialLoaded = false;
    state().InterstitialAvailable = false;
    state().InterstitialEnd = nullptr;
    state().Rewarded = false;
    state().requestPending = false;
}

void Advertising::Start(std::function<void()>) {
    if (!state().service || !state().service->isSupported()) return;
    // A second Start would otherwise connect each handler twice.
    disconnect();
    if (!state().timers) platform::Log::error("Advertising: no timers given; a failed video request will not be retried");
    state().service->initialize(state().units.initUnitId, state().units.initSecondUnitId);
    IAdService& s = *state().service;
    subscribe(s.adReceived, [](bool rewardedVideo) { onAdReceived(rewardedVideo); });
    subscribe(s.adFailed, [](bool rewardedVideo) { onAdFailed(rewardedVideo); });
    // A dismissed full-screen advert counts as seen in full, whereas a closed video counts only if
    // the reward event came before the close.
    subscribe(s.fullscreenDismissed, [] { endShowing(true); });
    subscribe(s.videoRewarded, [] { state().Rewarded = true; });
    subscribe(s.videoClosed, [] { endShowing(state().Rewarded); });
    // Comes after the subscriptions, so that an answer delivered during the request is not missed.
    requestVideo();
}

// Needs a service. Both flags go back to false, so a showing asked for before the answer arrives
// is refused.
void Advertising::requestVideo() {
    state().InterstitialLoaded = false;
    state().InterstitialAvailable = false;
    state().requestPending = true;
    state().service->requestRewardedVideo(state().units.videoUnitId, false, state().units.videoSecondUnitId);
}

void Advertising::onAdReceived(bool rewardedVideo) {
    if (!rewardedVideo) {
        state().BannerShown = true;
        if (auto onShow = std::move(state().BannerOnShow)) {
            state().BannerOnShow = nullptr;
            onShow();
        }
        return;
    }
    state().requestPending = false;
    state().InterstitialLoaded = true;
    state().InterstitialAvailable = true;
}

void Advertising::onAdFailed(bool rewardedVideo) {
    if (!rewardedVideo) return;
    state().requestPending = false;
    // Loaded without available marks the failed state: the flags go from false and false to true
    // and false, and after RETRY_MS onRetry recognises that pair.
    state().InterstitialLoaded = true;
    state().InterstitialAvailable = false;
    if (!state().timers) return;
    // Keeps at most one retry waiting, however many failures arrive.
    if (state().retryTimer) state().timers->cancel(state().retryTimer);
    const uint64_t generation = sGeneration;
    state().retryTimer = state().timers->setTimeout(RETRY_MS, [generation] {
        // If the retry was set in generation 3 and Configure has since raised the counter to 4,
        // the comparison fails and the retry does nothing.
        if (generation == sGeneration) onRetry();
    });
}

void Advertising::onRetry() {
    state().retryTimer = 0;
    const bool failed = state().InterstitialLoaded && !state().InterstitialAvailable;
    // A showing asked for while the request had failed moved the state to waiting with no
    // request under way; without this retry no video would ever be requested again.
    const bool idle = !state().InterstitialLoaded && !state().InterstitialAvailable && !state().requestPending;
    // A video that is ready, or a request still under way, is left alone.
    if (failed || idle) requestVideo();
}

void Advertising::endShowing(bool viewFull) {
    // The handler is taken out of the state before it runs, so it is called once, and a handler
    // stored during that call is not wiped by the clearing.
    EndHandler onEnd = std::move(state().InterstitialEnd);
    state().InterstitialEnd = nullptr;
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
    // Clears the reward of an earlier showing, which would otherwise make a video closed early
    // count as seen.
    state().Rewarded = false;
    // Read before the flags are cleared below. The clearing uses up a ready video, and turns a
    // failed state into an idle one that the waiting retry picks up.
    const bool ready = state().InterstitialLoaded && state().InterstitialAvailable;
    state().InterstitialLoaded = false;
    state().InterstitialAvailable = false;
    if (!ready || !state().service) {
        if (onEnd) onEnd(false);
        return;
    }
    if (onWait) onWait();
    // Stored before the video is shown, so that a close event arriving during the call finds its
    // handler.
    state().InterstitialEnd = std::move(onEnd);
    state().service->showRewardedVideo();
}

bool Advertising::HasBanner(const std::string&) { return false; }

void Advertising::ShowBanner(const std::string&, int32_t, int32_t, bool, std::function<void()>) {
    state().BannerShown = false;
}

void Advertising::HideBanner(const std::string&) {
    if (state().BannerShown && state().service) state().service->removeBanner();
}

} // namespace quadrel
