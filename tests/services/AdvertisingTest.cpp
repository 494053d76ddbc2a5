/*
 * Runs the static Advertising facade against a scripted ad service and a hand-driven clock.
 * Configure hands over the service, timers and ids, Start asks for the first video, and the tests
 * then emit the service's signals and compare the recorded ends, waits, shows and requests. Only
 * the continue placement plays a video here; other placements end inside the call. The facade's
 * state is shared by the whole process, so each test configures it first and clears it at the end.
 */
#include "services/Advertising.h"

#include "services/NoAdService.h"
#include "platform/Clock.h"
#include "platform/Timers.h"
#include "support/FakeAdService.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quadrel;

namespace {

// A request as the fake service records it: the two video ids that SetUp passes, then a flag,
// joined by bars.
const std::string VIDEO_REQUEST = "video-a|video-b|false";

// Shows the placement id: it must end before the call returns, not viewed in full, without a wait.
void expectEndsAtOnce(const char* id) {
    // An empty optional means that no end was reported, so a handler that never ran fails the
    // check just as a wrong true does. The handlers write to locals, so this helper suits only
    // placements that end inside the call.
    std::optional<bool> end;
    bool waited = false;
    Advertising::ShowFullscreenAd(id, [&](bool viewFull) { end = viewFull; }, [&] { waited = true; });
    EXPECT_EQ(end, std::optional<bool>(false)) << id;
    EXPECT_FALSE(waited) << id;
}

// The facade over a scripted service, started as the application starts it.
struct AdvertisingFixture : ::testing::Test {
    // The clock must come before timers, which is built on it.
    platform::ManualClock clock;
    platform::Timers timers{clock};
    std::shared_ptr<FakeAdService> service = std::make_shared<FakeAdService>();
    std::vector<bool> ends;
    int waits = 0;

    void SetUp() override {
        // The order of the ids matters: the first two go to the service's initialisation and the
        // last two into the video request.
        Advertising::Configure(service, &timers, {"init-a", "init-b", "video-a", "video-b"});
        Advertising::Start({});
    }
    // The facade was given the address of timers, which dies with the fixture, so it must let go
    // of it here.
    void TearDown() override { Advertising::Configure(nullptr, nullptr, {}); }

    void showContinue() {
        // ends keeps one entry per call of the handler, so a showing that ended twice would leave
        // two entries.
        Advertising::ShowFullscreenAd("fsGameContinue", [this](bool viewFull) { ends.push_back(viewFull); },
                                      [this] { ++waits; });
    }
    // Moving the clock is not enough: update then runs what has fallen due.
    void advance(double ms) {
        clock.advance(ms);
        timers.update();
    }
};

TEST_F(AdvertisingFixture, StartInitialisesTheServiceAndRequestsAVideo) {
    EXPECT_EQ(service->initIds, (std::vector<std::string>{"init-a", "init-b"}));
    EXPECT_EQ(service->requests, std::vector<std::string>{VIDEO_REQUEST});
}

TEST_F(AdvertisingFixture, OtherPlacementsEndBeforeTheCallReturns) {
    // With a video ready, the ends below are due to the placement and not to a lack of videos.
    service->deliverVideo();
    for (const char* id : {"fsLoadPuzzle", "fsPuzzleFinished", "fsAchievement", "unknown"}) expectEndsAtOnce(id);
    Advertising::ShowFullscreenAd("fsLoadPuzzle", nullptr); // no handler given: nothing to call
    EXPECT_EQ(service->shows, 0);
    showContinue();
    EXPECT_EQ(service->shows, 1) << "the ready video was kept for the continue offer";
}

TEST_F(AdvertisingFixture, ContinueWithoutAReadyVideoEndsAtOnce) {
    showContinue(); // the first request is still under way
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(service->shows, 0);
}

enum class Event { Rewarded, Closed, Dismissed, Presented, Opened, Started };

struct ShowingCase {
    const char* name;
    // The signals are emitted in this order after the showing has begun. ends is what the handler
    // must have received by then, and newRequests counts the requests beyond the one made by
    // Start.
    std::vector<Event> events;
    std::vector<bool> ends;
    size_t newRequests;
};

class RewardedVideo : public AdvertisingFixture, public ::testing::WithParamInterface<ShowingCase> {};

TEST_P(RewardedVideo, EndsOnceWithTheRewardSeenBeforeTheFirstClose) {
    const ShowingCase& c = GetParam();
    service->deliverVideo();
    showContinue();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(service->shows, 1);
    EXPECT_TRUE(ends.empty()) << "the end waits for the video to close";
    for (Event e : c.events) {
        switch (e) {
        case Event::Rewarded: service->videoRewarded.emit(); break;
        case Event::Closed: service->videoClosed.emit(); break;
        case Event::Dismissed: service->fullscreenDismissed.emit(); break;
        case Event::Presented: service->fullscreenPresented.emit(); break;
        case Event::Opened: service->videoOpened.emit(); break;
        case Event::Started: service->videoStarted.emit(); break;
        }
    }
    EXPECT_EQ(ends, c.ends);
    // Each Closed and each Dismissed asks for a new video, even after the showing has ended:
    // Dismissed then Closed gives 1 + 2 = 3 requests, but one end.
    EXPECT_EQ(service->requests.size(), 1 + c.newRequests);
}

// The first Closed or Dismissed decides the end. Closed reports true only after Rewarded, while a
// Dismissed that comes first reports true without it. With neither signal, as in still_playing,
// the handler is not called.
INSTANTIATE_TEST_SUITE_P(
    Advertising, RewardedVideo,
    ::testing::Values(
        ShowingCase{"watched_to_the_end", {Event::Opened, Event::Started, Event::Rewarded, Event::Closed}, {true}, 1},
        ShowingCase{"closed_early", {Event::Opened, Event::Started, Event::Closed}, {false}, 1},
        ShowingCase{"dismissed_first", {Event::Presented, Event::Dismissed, Event::Closed}, {true}, 2},
        ShowingCase{"closed_early_then_dismissed", {Event::Closed, Event::Dismissed}, {false}, 2},
        ShowingCase{"still_playing", {Event::Opened, Event::Started, Event::Rewarded}, {}, 0}),
    platform::TestNames());

TEST_F(AdvertisingFixture, TheRewardOfOneShowingDoesNotCarryToTheNext) {
    service->deliverVideo();
    showContinue();
    service->watchToEnd();
    service->deliverVideo();
    showContinue();
    // This close has no reward before it. It would report true if the reward from the first
    // showing were still remembered.
    service->videoClosed.emit();
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST_F(AdvertisingFixture, AFailedRequestIsMadeAgainAfter2000Ms) {
    service->failVideo();
    // The two steps pin the delay: nothing at 1999 ms, the second request at 2000 ms.
    advance(1999);
    EXPECT_EQ(service->requests.size(), 1u);
    advance(1);
    EXPECT_EQ(service->requests.size(), 2u);
    // The second request has not failed yet, so no further one may follow, however long the wait.
    advance(10000);
    EXPECT_EQ(service->requests.size(), 2u) << "exactly one new request";
    service->failVideo();
    advance(2000);
    EXPECT_EQ(service->requests.size(), 3u) << "retried without limit";
    service->deliverVideo();
    showContinue();
    EXPECT_EQ(service->shows, 1);
}

TEST_F(AdvertisingFixture, AShowingWhileFailedEndsAtOnceAndTheRetryStillFollows) {
    service->failVideo();
    showContinue();
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(service->shows, 0);
    // The showing that ended at once must neither cancel the retry nor add a second one: one
    // request from Start plus one retry makes two.
    advance(2000);
    EXPECT_EQ(service->requests.size(), 2u) << "without it no video would be asked for again";
    service->deliverVideo();
    showContinue();
    EXPECT_EQ(service->shows, 1);
}

TEST_F(AdvertisingFixture, FailuresOfOtherAdvertsAreIgnored) {
    // The false marks an advert other than the video. 5000 ms is well past the 2000 ms delay, so a
    // retry set by mistake would show up as a second request.
    service->adFailed.emit(false);
    advance(5000);
    EXPECT_EQ(service->requests.size(), 1u);
}

TEST_F(AdvertisingFixture, ReconfiguringForgetsAPendingRetry) {
    service->failVideo();
    auto other = std::make_shared<FakeAdService>();
    // The same timers stay in use, so the old retry would still fire at 2000 ms if Configure did
    // not drop it. The new service gets no request either, because Start is not called for it.
    Advertising::Configure(other, &timers, {});
    advance(2000);
    EXPECT_EQ(service->requests.size(), 1u);
    EXPECT_TRUE(other->requests.empty());
}

TEST_F(AdvertisingFixture, BannersAreNeverAskedForAndARemovalFollowsOnlyAnArrivedOne) {
    bool handlerCalled = false;
    for (const char* id : {"53Rora", "53MainMenu", "fsGameContinue"}) EXPECT_FALSE(Advertising::HasBanner(id)) << id;
    Advertising::ShowBanner("53MainMenu", 0, 0, false, [&] { handlerCalled = true; });
    Advertising::HideBanner("53MainMenu");
    EXPECT_EQ(service->bannerRemovals, 0);
    service->adReceived.emit(false); // a banner arrived after all
    // The arrival allows one removal. The HideBanner further down leaves the count at 1, so the
    // removal also clears the mark.
    Advertising::HideBanner("53MainMenu");
    EXPECT_EQ(service->bannerRemovals, 1);
    Advertising::ShowBanner("53Rora", 0, 0, true, [&] { handlerCalled = true; });
    Advertising::HideBanner("53Rora");
    EXPECT_EQ(service->bannerRemovals, 1);
    EXPECT_FALSE(handlerCalled);
    EXPECT_EQ(service->requests.size(), 1u) << "a banner does not touch the video";
}

struct UnsupportedCase {
    const char* name;
    // Null stands for a facade that was never given a service, which must behave like an
    // unsupported one.
    std::shared_ptr<IAdService> service;
};

class NoAdvertising : public ::testing::TestWithParam<UnsupportedCase> {};

TEST_P(NoAdvertising, EveryShowingEndsAtOnceAndTheContinueOfferStartsOver) {
    platform::ManualClock clock;
    platform::Timers timers(clock);
    Advertising::Configure(GetParam().service, &timers, {"init-a", "init-b", "video-a", "video-b"});
    bool cached = false;
    Advertising::Start([&] { cached = true; });
    for (const char* id : {"fsLoadPuzzle", "fsPuzzleFinished", "fsAchievement", "fsGameContinue"}) expectEndsAtOnce(id);
    EXPECT_FALSE(cached);
    EXPECT_FALSE(Advertising::ShowMoreAppsButton());
    // The cast yields null for the other two cases, so these checks run for the fake alone: an
    // unsupported service must not even be initialised.
    if (auto fake = std::dynamic_pointer_cast<FakeAdService>(GetParam().service)) {
        EXPECT_TRUE(fake->initIds.empty());
        EXPECT_TRUE(fake->requests.empty());
    }
    // timers is a local and there is no fixture to clean up, so the facade must drop its address
    // before the test returns.
    Advertising::Configure(nullptr, nullptr, {});
}

INSTANTIATE_TEST_SUITE_P(Advertising, NoAdvertising,
                         ::testing::Values(UnsupportedCase{"desktop", std::make_shared<NoAdService>()},
                                           UnsupportedCase{"unsupported_device",
                                                           std::make_shared<FakeAdService>(false)},
                                           UnsupportedCase{"not_configured", nullptr}),
                         platform::TestNames());

} // namespace
