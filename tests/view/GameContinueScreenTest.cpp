// The continue offer: the video button's pulse, the give-up answer, the
// continue answer with no video, a video closed early and one watched to the
// end, one answer per offer, and its layout.
#include "services/Advertising.h"
#include "hud/Background.h"
#include "hud/TouchButton.h"
#include "view/GameContinueScreen.h"
#include "support/FakeAdService.h"
#include "support/GameScreenStage.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace quadrel {
namespace {

// What one offer reported: whether the game goes on, and whether a video was watched to its end.
struct Answer {
    bool continued, rewarded;
    bool operator==(const Answer&) const = default;
};

class GameContinueOffer : public testing::Test {
protected:
    GameContinueOffer() {
        // The screen is laid out before it is first opened.
        offer().onResize(nullptr);
        open();
    }
    // The advertising setup is static and outlives the fixture, so it is emptied here; otherwise
    // the next test would find this one's service and timers.
    ~GameContinueOffer() override { Advertising::Configure(nullptr, nullptr, {}); }
    GameContinueScreen& offer() { return stage.app.gameContinueScreen(); }
    // Can be called again for a further offer. The answers of all offers gather in one list, so a
    // test can see an extra answer as well as a missing one.
    void open() {
        offer().switchTo([this](bool continued, bool rewarded) { answers.push_back({continued, rewarded}); },
                         &stage.view);
    }
    // A rewarded video service with a video loaded.
    std::shared_ptr<FakeAdService> videoReady() {
        // The order counts: the service is configured, then started, and only then delivers its
        // video. The caller keeps the service to end the video as it likes.
        auto service = std::make_shared<FakeAdService>();
        Advertising::Configure(service, &stage.timers, {});
        Advertising::Start({});
        service->deliverVideo();
        return service;
    }
    // Sends the click event straight to the button, so it arrives even when the button is
    // disabled. The screen itself then has to ignore it.
    void press(TouchButton& button) {
        ui::Event click(TouchButton::PUSH_CLICKED, true);
        button.dispatchEvent(click);
    }

    GameScreenStage stage;
    std::vector<Answer> answers;
};

TEST_F(GameContinueOffer, OpensOnItsScreenWithTheVideoButtonPulsing) {
    EXPECT_EQ(stage.app.getScreen(), "game-continue");
    // A pulse cycle lasts two seconds, so after 1, 2 and 3 seconds the size is at its peak, back
    // to normal and at its peak again.
    stage.run(1000);
    EXPECT_NEAR(offer()._buy->pulse(), 1.33, 0.02) << "largest at half a cycle";
    stage.run(1000);
    EXPECT_NEAR(offer()._buy->pulse(), 1, 0.02) << "back to its size after a cycle";
    stage.run(1000);
    EXPECT_NEAR(offer()._buy->pulse(), 1.33, 0.02) << "and again, without end";
}

TEST_F(GameContinueOffer, AnswersWithWhatThePlayerChoseAndTheVideoGave) {
    struct Case {
        const char* name;
        bool video;       // a rewarded video is loaded
        bool giveUp;      // the give-up button instead of the video button
        bool watchToEnd;  // the video plays to its end (else it is closed early)
        Answer answer;
    };
    const Case cases[] = {
        {"give up", false, true, false, {false, false}},
        {"no video ready", false, false, false, {true, false}},
        {"video closed early", true, false, false, {true, false}},
        {"video watched to the end", true, false, true, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers.clear();
        std::shared_ptr<FakeAdService> service = c.video ? videoReady() : nullptr;
        // A new offer for each case, because the one before has already been answered.
        open();
        // A quarter of the cycle, so the button is enlarged when it is pressed and the check for a
        // size of exactly 1 shows that the pulse was reset.
        stage.run(500);
        press(c.giveUp ? *offer()._back : *offer()._buy);
        EXPECT_EQ(offer()._buy->pulse(), 1) << "the pulse ends at the button's size";
        // With a tween left over, the button would start to change size again in a later frame.
        EXPECT_TRUE(Tween::getTweensOf(UiTweenTarget::Of(offer()._buy)).empty());
        if (service) {
            EXPECT_EQ(service->shows, 1);
            EXPECT_TRUE(answers.empty()) << "the answer waits for the video to close";
            if (c.watchToEnd) service->watchToEnd();
            else service->videoClosed.emit();
        }
        // Without a video the answer arrives during the press itself, and with one it arrives when
        // the video ends or closes. Closing early still continues the game and only loses the
        // reward.
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.answer);
        // Removes the service so that a following case does not find a video left over from this
        // one.
        Advertising::Configure(nullptr, nullptr, {});
    }
}

TEST_F(GameContinueOffer, TakesOneAnswerPerOffer) {
    const auto service = videoReady();
    press(*offer()._buy);
    // The first press has taken the offer, so none of these three attempts may add an answer or
    // change the one still to come.
    press(*offer()._buy);   // a second press while the video shows
    press(*offer()._back);  // and a give-up
    offer().onBack(nullptr);  // and the back key
    EXPECT_FALSE(offer()._buy->enabled());
    EXPECT_FALSE(offer()._back->enabled());
    service->watchToEnd();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], (Answer{true, true}));

    open();  // the next offer takes an answer again
    EXPECT_TRUE(offer()._buy->enabled());
    EXPECT_TRUE(offer()._back->enabled());
    // Back counts as giving up. The second call comes after that answer and must add nothing,
    // which leaves two answers for two offers.
    offer().onBack(nullptr);
    offer().onBack(nullptr);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], (Answer{false, false}));
}

TEST_F(GameContinueOffer, LaysItsButtonsOutBelowTheMiddleAndKeepsPulsingThroughAResize) {
    const Background& bg = stage.app.background();
    // A copy, so it keeps the values from before the resize; the area is read again further down.
    const Background::Area area = bg.area();
    const double s = bg.layoutScale(), midX = area.offsetX + area.width / 2, midY = area.offsetY + area.height / 2;
    const auto centreY = [](const TouchButton& b) { return b.y() + b.height() / 2; };
    EXPECT_NEAR(centreY(*offer()._back), midY + 400 * bg.transformHeight(1), 2) << "200 units at scale 2";
    EXPECT_NEAR(centreY(*offer()._buy), midY + 150 * bg.transformHeight(1), 2) << "50 units at scale 3";
    // The width is rounded to a multiple of 4: at a layout scale of 1, 170 x 2 / 4 is 85, which
    // gives 340.
    EXPECT_NEAR(offer()._back->width(), 4 * Background::Round(170 * 2 * s / 4), 0.01);
    EXPECT_NEAR(offer()._buy->width(), 4 * Background::Round(170 * 3 * s / 4), 0.01);
    EXPECT_NEAR(offer()._buy->x() + offer()._buy->width() / 2, midX, 2);

    // The resize happens at the peak. One second later the size must be back to 1, which shows
    // that the pulse carried on from where it was; a restarted one would be at 1.33 again.
    stage.run(1000);
    stage.resize(1024, 768);
    stage.app.gameContinueScreen().onResize(nullptr);
    stage.run(1000);
    EXPECT_NEAR(offer()._buy->pulse(), 1, 0.02);
    stage.run(1000);
    EXPECT_NEAR(offer()._buy->pulse(), 1.33, 0.02) << "still pulsing after the resize";
    const Background::Area area2 = bg.area();
    EXPECT_NEAR(offer()._buy->x() + offer()._buy->width() / 2, area2.offsetX + area2.width / 2, 2);
}

} // namespace
} // namespace quadrel
