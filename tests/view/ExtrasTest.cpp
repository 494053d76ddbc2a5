// One extra on its pad: binding it (and the two refusals), its life of 15
// seconds of play, handling, the kinds' weights, and what each kind does
// when its pad is set: the score extra's delayed payments (cancelled by a
// reset), the solve extra's automatic placement, the redrop extra's throw.
#include "view/BaseExtra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "view/IConveyor.h"
#include "view/IPlayerSeat.h"
#include "hud/OverlayManager.h"
#include "hud/OverlayScore.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DPlacement.h"
#include "view/Quadrel3DSetup.h"
#include "view/Quadrel3DHud.h"
#include "view/GameScreen.h"
#include "ui/Label.h"
#include "view/BaseExtraFactory.h"
#include "view/ExtraFactories.h"
#include "view/RedropExtra.h"
#include "view/ScoreExtra.h"
#include "view/SolveExtra.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "support/PlayerHarness.h"
#include "support/TestNames.h"
#include "stores/Results.h"

namespace quadrel {
namespace {

/// The game view's view of a player: the player itself, whose landing points are tallied.
class TallySeat : public IPlayerSeat {
public:
    // Keeps only a reference, so the player has to outlive the seat.
    explicit TallySeat(Player& p) : _player(p) {}
    IPlayer& player() override { return _player; }
    bool finished() const override { return _player.finished(); }
    IConveyor* band() const override { return _player.band().get(); }
    IConveyor* conveyor() const override { return _player.conveyor().get(); }
    IConveyor* floor() const override { return _player.floor().get(); }
    void addConveyorPad(const std::shared_ptr<PadObject>& pad) override { _player.groupConveyor().add(pad); }
    void replacePad(const std::shared_ptr<PadObject>& old, const std::shared_ptr<PadObject>& pad) override {
        _player.replacePad(old, pad);
    }
    void onFinished(bool win) override { _player.onFinished(win); }
    // The one answer that does not come from the player: points that land go to the tally, where a
    // test can read them one by one.
    std::shared_ptr<IScoreReceiver> scoreReceiver() override { return tally; }

    struct Tally : IScoreReceiver {
        // Keeps each payment apart, in order of arrival, so that a test can tell three payments
        // from one sum.
        void updateScore(int32_t points) override { landed.push_back(points); }
        std::vector<int32_t> landed;
    };
    std::shared_ptr<Tally> tally = std::make_shared<Tally>();

private:
    Player& _player;
};

class ExtrasTest : public testing::Test {
protected:
    // The player is made in the constructor rather than in SetUp, because the derived fixture
    // needs it while initialising its seat.
    ExtrasTest() {
        h.game().setup().setGameFlags(0);
        player = &h.make();
    }
    // Goes straight to one factory, 0 for scores, 1 for redrop and 2 for solve, so no random draw
    // decides the kind. The factory still counts what it makes.
    std::shared_ptr<IExtra> make(size_t kind) { return factories.factories()[kind]->create(20, 0); }

    PlayerHarness h;
    platform::Timers timers{h.pads.figure.tweens.clock};
    platform::Random random{3};
    ExtraFactories factories{h.game(), timers, random};
    Player* player = nullptr;
};

TEST_F(ExtrasTest, AnExtraRidesOnOnePadAndAPadCarriesOneExtra) {
    auto extra = make(0), other = make(1);
    auto pad = h.deal(*player), second = h.deal(*player);
    // Clearing an extra that has no pad is allowed and changes nothing.
    extra->setPad(nullptr);  // nothing to leave
    EXPECT_EQ(extra->pad(), nullptr);
    extra->setPad(pad);
    EXPECT_EQ(extra->pad(), pad);
    EXPECT_EQ(pad->special(), extra);
    // Both refusals throw the same type, so the message is compared to tell which rule was broken:
    // the extra already has a pad here, the pad already has an extra below.
    try {
        extra->setPad(second);
        ADD_FAILURE() << "a second pad was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "pad is already set");
    }
    try {
        other->setPad(pad);
        ADD_FAILURE() << "a second extra was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "extra is already set");
    }
    // A refused binding must leave both sides as they were: the first pair stays joined and the
    // second pad stays empty.
    EXPECT_EQ(pad->special(), extra);
    EXPECT_EQ(second->special(), nullptr);
}

TEST_F(ExtrasTest, AnExtraExpiresInTheStepItsAgeReachesFifteenSeconds) {
    auto extra = make(1);
    auto pad = h.deal(*player);
    extra->setPad(pad);
    // 29 steps of half a second make 14.5 seconds, still alive, and the next step reaches exactly
    // 15. Halves add up without rounding error, so the limit is met on that step and not one
    // later.
    for (int i = 0; i < 29; ++i) ASSERT_FALSE(extra->onTimer(0.5)) << "step " << i;
    EXPECT_EQ(factories.expiredExtras(), 0);
    EXPECT_TRUE(extra->onTimer(0.5));
    EXPECT_EQ(factories.expiredExtras(), 1);
    EXPECT_EQ(factories.livingExtras(), 0);
    EXPECT_EQ(extra->pad(), nullptr);
    EXPECT_EQ(pad->special(), nullptr);
    // A further step on an expired extra must not count it a second time.
    extra->onTimer(0.5);
    EXPECT_EQ(factories.expiredExtras(), 1);  // recorded once
}

TEST_F(ExtrasTest, TheKindsShowTheirColoursAndTheBaseLifeOnThePad) {
    // In the order of the factories: scores, redrop, solve.
    const uint32_t colours[] = {0xFF0000, 0xFFCF00, 0xCFFF00};
    for (size_t kind = 0; kind < 3; ++kind) {
        auto extra = make(kind);
        EXPECT_EQ(extra->color(), colours[kind]);
        EXPECT_EQ(extra->lifeTime(), 15.0);
        EXPECT_EQ(extra->actTime(), 0.0);
    }
}

TEST_F(ExtrasTest, HandlingCountsOnceAndTakesTheExtraOffItsPad) {
    auto extra = make(2);
    auto pad = h.deal(*player);
    extra->setPad(pad);
    extra->handle();
    // The second call finds the extra already handled and must not raise the count.
    extra->handle();
    EXPECT_EQ(factories.handledExtras(), 1);
    EXPECT_EQ(pad->special(), nullptr);
    EXPECT_EQ(extra->pad(), nullptr);
}

TEST_F(ExtrasTest, TheRedropWeightGrowsWithTheRootOfThePadsThatHitTheFloor) {
    auto extra = make(1);
    EXPECT_EQ(extra->getPropability(), 0);
    // 100 times the square root of the number of pads that hit the floor, rounded: 1 gives 100, 2
    // gives 141, 3 gives 173 and 4 gives 200. With none the weight is 0, so the extra cannot be
    // drawn.
    const int32_t weights[] = {100, 141, 173, 200};
    for (int32_t expected : weights) {
        auto pad = h.deal(*player);
        h.stages[0].floor->held.push_back(pad);
        h.stages[0].floor->held.push_back(h.deal(*player));  // never hit anything: does not count
        // The pad is already on the floor when it collides, so the weight has to be worked out
        // anew at each call and not when a pad is added.
        pad->onCollision({});
        EXPECT_EQ(extra->getPropability(), expected);
    }
}

TEST_F(ExtrasTest, TheSolveWeightIsThereWhileAnyStageHoldsAPad) {
    auto extra = make(2);
    EXPECT_EQ(extra->getPropability(), 0);
    // The floor stays empty, so a pad on the band alone is enough to give the weight.
    h.stages[0].band->held.push_back(h.deal(*player));
    EXPECT_EQ(extra->getPropability(), 100);
    EXPECT_EQ(make(0)->getPropability(), 100);
}

TEST_F(ExtrasTest, ASolveExtraPlacesAFloorPadWithoutAnExtra) {
    auto carrier = h.deal(*player), marked = h.deal(*player), plain = h.deal(*player);
    make(0)->setPad(marked);
    // The marked pad comes first on the floor but carries an extra, so the search has to pass over
    // it. The pad on the band must be left alone, because the floor still offers one.
    h.stages[0].floor->held = {marked, plain};
    h.stages[0].band->held = {h.deal(*player)};
    auto extra = make(2);
    extra->setPad(carrier);
    extra->handle();
    // Asserted, since the next line reads the first entry.
    ASSERT_EQ(h.stages[0].flying->added.size(), 1u);
    EXPECT_EQ(h.stages[0].flying->added[0].pads, PadList{plain});
    EXPECT_EQ(h.stages[0].floor->held, PadList{marked});
}

TEST_F(ExtrasTest, ASolveExtraLooksOnTheConveyorAndBandWhenTheFloorHasNone) {
    auto pad = h.deal(*player);
    h.stages[0].band->held = {pad};
    // The extra rides on no pad here, so its placement does not depend on having one.
    make(2)->handle();
    ASSERT_EQ(h.stages[0].flying->added.size(), 1u);
    EXPECT_EQ(h.stages[0].flying->added[0].pads, PadList{pad});
    // A new extra, because one that was handled already would not be counted again. The first one
    // took the only pad, so there is nothing left to place.
    make(2)->handle();  // nothing left: only counted
    EXPECT_EQ(h.stages[0].flying->added.size(), 1u);
    EXPECT_EQ(factories.handledExtras(), 2);
}

TEST_F(ExtrasTest, ARedropExtraThrowsAFloorPadBackEvenOneWithAnExtra) {
    auto pad = h.deal(*player);
    make(0)->setPad(pad);
    h.stages[0].floor->held = {pad};
    // The pad is entered in the player's floor group as well as on the fake stage, so that its
    // move to the conveyor group can be checked.
    player->groupFloor().add(pad);
    // The pad still carries a score extra. Unlike the solve extra, the redrop extra does not pass
    // over such a pad.
    make(1)->handle();
    EXPECT_EQ(h.stages[0].band->added.back().pads, PadList{pad});
    EXPECT_TRUE(player->groupConveyor().contains(pad.get()));
    make(1)->handle();  // an empty floor: only counted
    EXPECT_EQ(factories.handledExtras(), 2);
}

class ScorePaymentTest : public ExtrasTest {
protected:
    ScorePaymentTest() {
        // The placement asks for its hud through this function, which hands it the test's own
        // overlays, so the flying scores can be read from there.
        h.game().placement().setHud([this] {
            Quadrel3DHud hud;
            hud.overlays = overlays;
            hud.infoPanels = h.pads.figure.tweens.screen.hud().infoPanels();
            return hud;
        });
        // Puts the tallying seat in place of the player, so that landed points reach the tally.
        h.game().placement().setPlayerSeats([this] { return std::vector<IPlayerSeat*>{&seat}; });
    }
    // Both functions use members of this fixture, which are destroyed before the game in the base
    // class. They are taken out here so that the game cannot call them afterwards.
    ~ScorePaymentTest() override {
        h.game().placement().setHud(nullptr);
        h.game().placement().setPlayerSeats(nullptr);
    }
    // A score extra on a new pad.
    std::shared_ptr<IExtra> riding() {
        auto extra = make(0);
        extra->setPad(h.deal(*player));
        return extra;
    }
    // The clock is moved first, since the timers read it when they are updated.
    void wait(double ms) {
        h.pads.figure.tweens.clock.advance(ms);
        timers.update();
    }
    // The texts of the score sprites now on the overlay; sprites of other kinds are skipped.
    std::vector<std::string> flying() const {
        std::vector<std::string> texts;
        for (const auto& sprite : overlays->overlays())
            if (auto score = std::dynamic_pointer_cast<OverlayScore>(sprite)) texts.push_back(score->label()->text());
        return texts;
    }

    std::shared_ptr<OverlayManager> overlays = std::make_shared<OverlayManager>(timers, Results::Instance());
    TallySeat seat{*player};
};

TEST_F(ScorePaymentTest, ThreeScoreExtrasPayRisingAmountsHalfASecondAfterTheirPadsAreSet) {
    auto first = riding(), second = riding(), third = riding();
    third->handle();  // the order of setting counts, not the order of making
    // 499 ms is one short of the delay, and the following 1 ms completes it. This pins the payment
    // to half a second and not merely to some time later.
    wait(499);
    EXPECT_TRUE(flying().empty());
    wait(1);
    EXPECT_EQ(flying(), std::vector<std::string>{"150"});
    first->handle();
    second->handle();
    // The first sprite is still in flight after this second half second, so all three are listed.
    // They are sorted because the test does not rely on the order of the sprites.
    wait(500);
    std::vector<std::string> amounts = flying();
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<std::string>{"150", "300", "600"}));
    // 40 frames of 50 ms make two seconds, enough for all the sprites to reach the score.
    for (int i = 0; i < 40; ++i) h.pads.figure.tweens.frame(50);
    std::vector<int32_t> landed = seat.tally->landed;  // all three land in the same frame
    std::sort(landed.begin(), landed.end());
    EXPECT_EQ(landed, (std::vector<int32_t>{150, 300, 600}));
}

TEST_F(ScorePaymentTest, AResetWithinTheDelayCancelsThePayment) {
    riding()->handle();
    wait(200);
    // 200 ms into the delay the payment is still pending. The following 1000 ms run well past the
    // moment it was due, so an empty overlay means that it was cancelled and not just late.
    factories.clear();
    wait(1000);
    EXPECT_TRUE(flying().empty());
    // Without the reset, a second score extra would pay 300.
    riding()->handle();  // the next game starts again at 150
    wait(500);
    EXPECT_EQ(flying(), std::vector<std::string>{"150"});
}

TEST_F(ScorePaymentTest, AScoreExtraWithoutAPadPaysNothing) {
    // The extra is still counted as handled, but with no pad there is nothing to pay for.
    make(0)->handle();
    wait(500);
    EXPECT_TRUE(flying().empty());
    EXPECT_EQ(factories.handledExtras(), 1);
}

} // namespace
} // namespace quadrel
