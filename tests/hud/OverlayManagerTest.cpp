/*
 * Drives a layer of pooled flying sprites through their flights and checks what they credit or
 * move on landing. Points reach a score receiver when their sprite lands. Stars wait on timers,
 * take off 200 ms apart and step the scale's pointer as they land, while the scale's future
 * pointer has moved at the call already. Sprites are taken from a pool per kind, listed as live
 * while in use and put back afterwards. The harness advances time in steps, so a test can look
 * between launch, landing and return.
 */
#include "hud/OverlayManager.h"

#include "hud/OverlayBorder.h"
#include "hud/OverlayScore.h"
#include "hud/OverlayStar.h"
#include "hud/OverlaySwitch.h"
#include "hud/Scala.h"
#include "stores/Results.h"
#include "support/FakeHudView.h"
#include "support/HudHarness.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using Kind = OverlaySprite::Kind;

class OverlayManagerTest : public testing::Test {
protected:
    // The destination label sits in an offset group, so its place has to be carried over to the
    // layer before a flight can aim at it: 100 + 10 + 20 = 130 across and 50 + 5 + 20 = 75 down.
    OverlayManagerTest() {
        h.root->addChild(scala);
        h.root->addChild(holder);
        h.root->addChild(layer);
        layer->setQuadrel(&view);
        scala->setCenterX(1200);
        scala->setCenterY(520);
        scala->rescale(0.5);
        scala->reset();
        holder->setPosition(100, 50);
        holder->addChild(dest);
        dest->setPosition(10, 5);
        dest->setSize(200, 40);  // score point (130, 75)
    }
    // Brings the scale's pointer and future pointer to v.
    void standAt(int32_t v) {
        // changeFuturePointer adds to the old value while setPointer sets a new one, so both must
        // start from the reset's 0. The 600 ms let the pointer's half-second glide end.
        scala->reset();
        scala->changeFuturePointer(v);
        scala->setPointer(v);
        h.run(600);
    }
    std::vector<std::string> liveIds() const {
        std::vector<std::string> ids;
        for (const auto& s : layer->overlays()) ids.push_back(s->id());
        return ids;
    }

    // The layer takes the harness's timers when it is constructed, so the harness comes first and
    // is destroyed last.
    HudHarness h;
    FakeHudView view;
    std::shared_ptr<OverlayManager> layer = std::make_shared<OverlayManager>(h.timers, Results::Instance());
    std::shared_ptr<Scala> scala = std::make_shared<Scala>();
    std::shared_ptr<ui::Group> holder = std::make_shared<ui::Group>();
    std::shared_ptr<ui::Label> dest = std::make_shared<ui::Label>();
    std::shared_ptr<FakeScoreReceiver> player = std::make_shared<FakeScoreReceiver>();
};

// The number in an id is the sprite's place among the layer's children, counted on through the
// kinds: 2 + 1 + 3 + 5 + 5 + 5 = 21.
TEST_F(OverlayManagerTest, PoolsHoldTwentyOneHiddenSpritesNumberedInOrder) {
    ASSERT_EQ(layer->numChildren(), 21u);
    const char* ids[] = {"score0",     "score1",     "switch2",    "border3",    "border4",     "border5",
                         "scalared6",  "scalared7",  "scalared8",  "scalared9",  "scalared10",  "scalagold11",
                         "scalagold12", "scalagold13", "scalagold14", "scalagold15", "scalagreen16", "scalagreen17",
                         "scalagreen18", "scalagreen19", "scalagreen20"};
    for (size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(layer->children()[i]->id(), ids[i]);
        EXPECT_FALSE(layer->children()[i]->visible());
        EXPECT_EQ(layer->children()[i]->width(), 2);
    }
    const std::pair<Kind, size_t> pools[] = {{Kind::Score, 2},   {Kind::Switch, 1},   {Kind::Border, 3},
                                             {Kind::StarRed, 5}, {Kind::StarGold, 5}, {Kind::StarGreen, 5}};
    for (const auto& [kind, n] : pools) EXPECT_EQ(layer->poolSize(kind), n);
    EXPECT_FALSE(layer->hasOverlays());
    h.render();
    // Something outside the layer must have been drawn, or the loop below would pass without
    // looking at an item.
    EXPECT_TRUE(h.recorder.items().size() > 0);
    for (const auto& item : h.recorder.items())
        EXPECT_NE(item.node->parent(), layer.get()) << "idle sprites draw nothing";
}

TEST_F(OverlayManagerTest, ScoreFliesToItsLabelAndCreditsOnlyOnLanding) {
    layer->addScore(25, 400, 600, *dest, player, 1);
    ASSERT_EQ(liveIds(), std::vector<std::string>{"score1"}) << "the pool's last sprite first";
    const auto sprite = std::static_pointer_cast<OverlayScore>(layer->overlays()[0]);
    EXPECT_EQ(sprite->label()->text(), "25");
    EXPECT_EQ(sprite->label()->fontSize(), 50);
    EXPECT_EQ(sprite->x(), 400);
    h.frame(500);
    // Half of the 1 s flight gives an eased progress of 0.5 x 0.5 = 0.25, so x = 400 - 270 x 0.25
    // = 332.5 and y = 600 - 525 x 0.25 = 468.75.
    EXPECT_NEAR(sprite->x(), 400 + (130 - 400) * 0.25, 1e-9) << "quadratic ease-in";
    EXPECT_NEAR(sprite->y(), 600 + (75 - 600) * 0.25, 1e-9);
    EXPECT_TRUE(player->credited.empty());
    EXPECT_TRUE(layer->hasOverlays());
    h.render();
    EXPECT_EQ(h.recorder.itemsOf("score1Label").size(), 1u);
    h.frame(500);
    EXPECT_EQ(player->credited, std::vector<int32_t>{25});
    // The local pointer keeps the sprite readable after the layer has put it back in its pool.
    EXPECT_EQ(sprite->x(), 130);
    EXPECT_FALSE(layer->hasOverlays());
    EXPECT_FALSE(sprite->visible());
    EXPECT_EQ(layer->poolSize(Kind::Score), 2u);
    // Points of 0 or less are neither shown nor credited.
    for (const int32_t none : {0, -5}) {
        layer->addScore(none, 0, 0, *dest, player);
        EXPECT_FALSE(layer->hasOverlays()) << none;
    }
    // Longer than a flight, so a credit for 0 or -5, or a second one for 25, would have arrived by
    // now.
    h.run(2000);
    EXPECT_EQ(player->credited, std::vector<int32_t>{25});
}

TEST_F(OverlayManagerTest, ScoreSizeAndColourFollowTheScoreUnlessAColourIsGiven) {
    struct Case {
        int32_t score;
        double font;
    };
    // The sizes fit 40 + 0.4 x score, rounded and held at 80: 1 gives 40.4, 25 gives 50 and 99
    // gives 79.6.
    const Case cases[] = {{1, 40}, {25, 50}, {99, 80}, {100, 80}, {5000, 80}};
    uint32_t lastColour = 0;
    for (const Case& c : cases) {
        layer->addScore(c.score, 0, 0, *dest, player);
        // back() is the sprite just added; the earlier ones are still live, as no time passes in
        // this loop.
        const auto sprite = std::static_pointer_cast<OverlayScore>(layer->overlays().back());
        EXPECT_EQ(sprite->label()->fontSize(), c.font) << c.score;
        EXPECT_NEAR(sprite->label()->x(), -sprite->label()->width() / 2, 1e-9) << "centred on the sprite";
        // 100 stands before 5000 in the table, so its colour is known when the comparison below
        // needs it.
        if (c.score == 100) lastColour = sprite->label()->color();
        if (c.score == 5000) {
            EXPECT_EQ(sprite->label()->color(), lastColour) << "the gradient's last colour";
        }
    }
    layer->removeAll();
    layer->addScore(100, 0, 0, *dest, player, 1, "#ff0000");
    EXPECT_EQ(std::static_pointer_cast<OverlayScore>(layer->overlays()[0])->label()->color(), 0xFF0000u);
    // The red sprite lands and is the last to return to its pool. The next call takes that same
    // sprite, which shows that a given colour does not stick to it.
    h.run(1100);
    layer->addScore(100, 0, 0, *dest, player);
    EXPECT_EQ(std::static_pointer_cast<OverlayScore>(layer->overlays()[0])->label()->color(), lastColour)
        << "the next use takes the gradient colour again";
}

TEST_F(OverlayManagerTest, StarsTakeOffTwoHundredMillisecondsApartAndStepThePointerAsTheyLand) {
    // The return value counts the gold stars of the batch. A delta of 0 starts no star, and a loss
    // starts stars but no gold ones.
    EXPECT_EQ(layer->addScala(0, 100, 100, scala, 0), 0);
    EXPECT_EQ(layer->waitingStars(), 0u);
    EXPECT_EQ(layer->addScala(-2, 100, 100, scala, 0), 0);
    EXPECT_EQ(scala->getFuturePointer(), -2) << "the future pointer moves at the call";
    EXPECT_EQ(scala->pointer(), 0);
    EXPECT_EQ(layer->waitingStars(), 2u);
    EXPECT_FALSE(layer->hasOverlays()) << "waiting stars are not live";
    // Even the first star takes off from a timer, so it goes live in the frame after the call and
    // not during it.
    h.frame(10);
    EXPECT_EQ(liveIds(), std::vector<std::string>{"scalared10"});
    const auto first = layer->overlays()[0];
    EXPECT_TRUE(first->visible());
    EXPECT_NEAR(first->x(), 100, 1) << "just off its start point";
    h.run(190);
    EXPECT_EQ(liveIds(), (std::vector<std::string>{"scalared10", "scalared9"}));
    // 10 + 190 + 549 = 749 ms, one short of the first star's 750 ms flight. The second star took
    // off at 200 ms and lands at 950.
    h.run(549);
    EXPECT_EQ(scala->pointer(), 0);
    h.frame(2);  // 751 ms: the first star has landed
    EXPECT_EQ(scala->pointer(), -1);
    EXPECT_EQ(first->x(), scala->getPointerX());
    EXPECT_EQ(first->y(), scala->getPointerY()) << "aimed at the future pointer of the whole batch";
    h.run(200);
    EXPECT_EQ(scala->pointer(), -2);
    EXPECT_FALSE(layer->hasOverlays());
    EXPECT_EQ(layer->poolSize(Kind::StarRed), 5u);
    const auto star = std::static_pointer_cast<OverlayStar>(first);
    EXPECT_NEAR(star->picture()->width(), 1920 * 50 / 1920.0, 1e-9);
}

TEST_F(OverlayManagerTest, GainsAtTheTopAreGoldAndCountedForThePlayer) {
    struct Case {
        uint32_t players;
        bool defaults;
        uint32_t storedGold;
    };
    const Case cases[] = {{1, true, 2}, {2, true, 0}, {1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, default settings " << c.defaults);
        const uint32_t before = Results::Instance().sumGoldStars();  // the layer holds the results it was made on
        view.players = c.players;
        view.defaults = c.defaults;
        view.achieved.clear();
        standAt(24);
        // One below the top: a green star, then two gold ones.
        EXPECT_EQ(layer->addScala(3, 100, 100, scala, 1), 2);
        // 24 + 3 = 27 passes the top of 25 by two, hence two gold stars. They enter the results
        // just for one player with default settings, but the view is told of them in all three
        // cases.
        EXPECT_EQ(Results::Instance().sumGoldStars() - before, c.storedGold);
        ASSERT_EQ(view.achieved.size(), 2u);
        EXPECT_EQ(view.achieved[0].player, 1u);
        EXPECT_EQ(view.achieved[0].key, "gstars");
        EXPECT_EQ(view.achieved[0].value, 1);
        // Take-offs are due at 0, 200 and 400 ms and the first landing at 750, so at 450 ms the
        // three stars are live together.
        h.run(450);
        const std::vector<std::string> kinds = {"scalagreen", "scalagold", "scalagold"};
        ASSERT_EQ(layer->overlays().size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(layer->overlays()[i]->id().rfind(kinds[i], 0), 0u);
        h.run(800);
        // At 1250 ms the green star has landed and left the list, which brings the gold star
        // launched at 200 ms to the front.
        EXPECT_EQ(layer->overlays()[0]->x(), scala->getTopX()) << "a gold star flies to the top";
        EXPECT_EQ(layer->overlays()[0]->y(), scala->getTopY());
        h.run(500);
        EXPECT_EQ(scala->pointer(), 25);
        // A set bit is a free slot, so 0b1100 means that slots 0 and 1 are taken.
        EXPECT_EQ(scala->freeSlots(), 0b1100u) << "two crown stars lit";
        // A loss is never gold.
        EXPECT_EQ(layer->addScala(-1, 0, 0, scala, 1), 0);
        // Drops the loss star just asked for before it can land, so the next case starts with
        // nothing live or waiting.
        layer->removeAll();
    }
}

TEST_F(OverlayManagerTest, PointerEndsWhereTheFuturePointerSaidWhateverTheLandingOrder) {
    struct Case {
        const char* name;
        int32_t start;
        std::vector<std::pair<double, int32_t>> batches;  // ms after the previous batch, delta
        int32_t gold;
    };
    // In the first case the losses land at 750, 950 and 1150 ms and the gains at about 760, 770
    // and 780, so two gains meet a full scale before the losses they make up for. The future
    // pointer goes 25, 22, 23, 24, 25: no gain is gold, and the pointer has to end at 25.
    const Case cases[] = {
        // Three single gains overtake the last two stars of a loss batch on a full scale.
        {"gains overtake losses at the top", 25, {{0, -3}, {10, 1}, {10, 1}, {10, 1}}, 0},
        // A gold star launched while greens are still in flight lands before them.
        {"gold lands before the greens", 20, {{0, 5}, {10, 1}, {10, -3}}, 1},
        {"gold after a full batch", 23, {{0, 4}, {300, -2}, {10, 2}}, 2},
    };
    // In the second case the future pointer goes 20, 25, 25, 22 with one gain over the top. In the
    // third it goes 23, 25, 23, 25: 23 + 4 gives two gold stars, and the later +2 just reaches the
    // top and gives none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standAt(c.start);
        const size_t sounds = h.audio.plays().size();  // only crown stars make a sound here
        int32_t gold = 0;
        for (const auto& [after, delta] : c.batches) {
            if (after > 0) h.run(after, after);
            // Gold is decided from the future pointer at the call, so this sum is fixed before the
            // stars land.
            gold += layer->addScala(delta, 10, 10, scala, 0);
        }
        EXPECT_EQ(gold, c.gold);
        h.run(3000);
        EXPECT_FALSE(layer->hasOverlays());
        EXPECT_EQ(scala->pointer(), scala->getFuturePointer());
        EXPECT_EQ(h.audio.plays().size() - sounds, size_t(c.gold)) << "a crown for each gold star, no more";
    }
}

TEST_F(OverlayManagerTest, RemoveAllStopsEverythingAndCancelsWaitingTakeOffs) {
    layer->addScore(50, 0, 0, *dest, player);
    layer->addScala(3, 0, 0, scala, 0);
    layer->addSwitchPad(0, 0, [] { return ui::Point{300, 300}; });
    const auto marker = layer->addBorder([] { return ui::Point{200, 200}; });
    h.run(250);  // two stars in flight, one waiting
    EXPECT_EQ(layer->waitingStars(), 1u);
    // One score, one switch icon, one marker and the two stars in flight; the waiting star is not
    // counted.
    EXPECT_EQ(layer->overlays().size(), 5u);
    layer->removeAll();
    EXPECT_FALSE(layer->hasOverlays());
    EXPECT_EQ(layer->waitingStars(), 0u);
    // The third star's timer must be gone as well, or it would launch a star into the emptied
    // layer.
    EXPECT_EQ(h.timers.active(), 0u);
    h.run(3000);
    EXPECT_TRUE(player->credited.empty()) << "no score credited";
    EXPECT_EQ(scala->pointer(), 0) << "no star lands, also none that was waiting";
    EXPECT_FALSE(layer->hasOverlays());
    const std::pair<Kind, size_t> pools[] = {{Kind::Score, 2},   {Kind::Switch, 1},   {Kind::Border, 3},
                                             {Kind::StarRed, 5}, {Kind::StarGold, 5}, {Kind::StarGreen, 5}};
    for (const auto& [kind, n] : pools) EXPECT_EQ(layer->poolSize(kind), n) << int(kind);
    for (const auto& child : layer->children()) EXPECT_FALSE(child->visible()) << child->id();
    // Removing the idle marker afterwards changes nothing: it stands in its pool once.
    layer->removeBorder(marker);
    // Longer than the half-second shrink of a removed marker. If the sprite were put back a second
    // time, the pool would count 4 and two later markers could share one sprite.
    h.run(1000);
    EXPECT_EQ(layer->poolSize(Kind::Border), 3u);
    EXPECT_EQ(layer->numChildren(), 21u);
}

// Take-offs hang on timers and flights on tweens, and deactivating holds the tweens alone. Both
// stars therefore go live but stay at their start point, and they fly together once the game is
// active again.
TEST_F(OverlayManagerTest, TakeOffTimersRunOnWhileTheGameIsDeactivated) {
    h.setDeactivated(true);
    layer->addScala(2, 50, 60, scala, 0);
    h.run(500);
    EXPECT_EQ(layer->waitingStars(), 0u) << "both timers fired";
    ASSERT_EQ(layer->overlays().size(), 2u);
    for (const auto& star : layer->overlays()) {
        EXPECT_TRUE(star->visible());
        EXPECT_EQ(star->x(), 50) << "waiting at the start point while the tweens are held";
    }
    h.run(2000);
    EXPECT_EQ(scala->pointer(), 0);
    h.setDeactivated(false);
    // The 750 ms flight begins for both stars here, so 1000 ms cover it.
    h.run(1000);
    EXPECT_EQ(scala->pointer(), 2);
}

TEST_F(OverlayManagerTest, EmptyPoolsMakeNewSpritesThatStay) {
    // Two sprites come from the pool and four are made, which gives 21 + 4 = 25 children, the last
    // one numbered 24.
    for (int i = 0; i < 6; ++i) layer->addScore(10 + i, 0, 0, *dest, player);
    EXPECT_EQ(layer->numChildren(), 25u);
    EXPECT_EQ(layer->overlays().back()->id(), "score24");
    h.run(1100);
    auto credited = player->credited;
    // Sorted because the six flights end together and the order of their credits is no part of the
    // check.
    std::sort(credited.begin(), credited.end());
    EXPECT_EQ(credited, (std::vector<int32_t>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(layer->poolSize(Kind::Score), 6u);
    EXPECT_EQ(layer->numChildren(), 25u);
    // The sprite that came back last goes out first.
    layer->addScore(1, 0, 0, *dest, player, 0.5);
    layer->addScore(2, 0, 0, *dest, player, 1);
    const std::string quick = layer->overlays()[0]->id();
    // 600 ms are enough for the 0.5 s flight but not for the 1 s one, so the quick sprite is the
    // newest in the pool when the next score asks for one.
    h.run(600);
    layer->addScore(3, 0, 0, *dest, player);
    EXPECT_EQ(layer->overlays().back()->id(), quick);
    EXPECT_EQ(layer->numChildren(), 25u);
}

TEST_F(OverlayManagerTest, SwitchIconHomesInOnAMovingCellAndTurnsThere) {
    // The lambda captures by reference, so the icon sees each move of the cell while it flies.
    // That also means that cell has to outlive the icon's use of it.
    ui::Point cell{600, 400};
    layer->addSwitchPad(100, 100, [&cell] { return cell; });
    const auto icon = std::static_pointer_cast<OverlaySwitch>(layer->overlays()[0]);
    EXPECT_EQ(icon->scaleX(), 0.75);
    EXPECT_NEAR(icon->picture()->width(), 50, 1e-9);
    for (int i = 0; i < 30; ++i) {
        cell.x += 2;  // the figure moves the cell
        h.frame(1000 / 30.0);
    }
    // The allowance of 2.1 leaves room for the 2 that the cell moves in one frame.
    EXPECT_NEAR(icon->x(), cell.x, 2.1) << "arrived where the cell is now";
    EXPECT_NEAR(icon->scaleY(), 2.5, 1e-9);
    // Thirty frames of 1000 / 30 ms can add up to a hair less than 1 s in floating point. One more
    // frame ends the flight before the exact comparisons below.
    h.frame(1000 / 30.0);  // the flight's last step
    for (int i = 0; i < 11; ++i) {
        cell.y -= 3;
        h.frame(1000 / 30.0);
        EXPECT_EQ(icon->y(), cell.y) << "sits on the cell";
    }
    EXPECT_TRUE(layer->hasOverlays());
    // The 42 frames so far make 1400 ms, so 120 ms more pass the 1.5 s.
    h.run(120);
    EXPECT_FALSE(layer->hasOverlays()) << "live for 1.5 s";
    EXPECT_NEAR(icon->rotation(), 540, 1e-9);
}

TEST_F(OverlayManagerTest, BorderMarkerGrowsTurnsAlongItsCellAndShrinksAwayWhenRemoved) {
    struct Size {
        uint32_t cells;
        double side;
    };
    // The side is 40 / ln(cells), about 57.7 for 2 cells and 17.4 for 10. One cell is treated as
    // 2, since ln(1) = 0 would mean a division by zero.
    for (const Size& s : {Size{2, 40 / std::log(2.0)}, Size{10, 40 / std::log(10.0)}, Size{1, 40 / std::log(2.0)}}) {
        view.cells = s.cells;
        const auto m = layer->addBorder([] { return ui::Point{}; });
        EXPECT_NEAR(m->picture()->width(), s.side, 1e-9) << s.cells;
        layer->removeAll();
    }
    view.cells = 4;
    ui::Point cell{300, 300};
    const auto marker = layer->addBorder([&cell] { return cell; });
    EXPECT_EQ(marker->scaleX(), 0.01);
    h.run(500);
    EXPECT_NEAR(marker->scaleX(), 1, 1e-9);
    cell = {310, 290};
    h.frame(100);
    EXPECT_EQ(marker->x(), 310);
    EXPECT_EQ(marker->y(), 290);
    h.run(5000);
    EXPECT_TRUE(layer->hasOverlays()) << "a shown marker counts as live";
    layer->removeBorder(marker);
    h.frame(250);
    // The shrink goes from 1 to 0.01 in half a second, so 250 ms give 1 - 0.495 = 0.505.
    EXPECT_NEAR(marker->scaleX(), 1 - 0.99 * 0.5, 1e-9) << "linear, halfway";
    h.run(260);
    EXPECT_FALSE(layer->hasOverlays());
    EXPECT_FALSE(marker->visible());
    // The marker is back in its pool, and the local pointer still shows its rotation. A turn left
    // running would go on moving an idle sprite.
    const double stopped = marker->rotation();
    h.run(500);
    EXPECT_EQ(marker->rotation(), stopped) << "the turn stopped with the shrink";
    EXPECT_EQ(layer->poolSize(Kind::Border), 3u);
}

TEST_F(OverlayManagerTest, BorderMarkerStopsAfterItsThousandthTurn) {
    ui::Point cell{300, 300};
    const auto marker = layer->addBorder([&cell] { return cell; });
    // One turn takes 1500 ms, so a thousand end at 1,500,000 ms. This stops 1 s before that, and
    // the 100 ms frame below still falls into the last turn. Steps of 10 s keep the number of
    // frames small.
    h.run(1500.0 * 1000 - 1000, 10000);
    cell = {320, 300};
    h.frame(100);
    EXPECT_EQ(marker->x(), 320) << "still following in its last turn";
    h.run(2000);
    // The turning ended during the 2000 ms before this move, so 320 is the last place the marker
    // followed.
    cell = {340, 300};
    h.run(100);
    EXPECT_EQ(marker->x(), 320) << "stays where it stopped";
    EXPECT_TRUE(layer->hasOverlays()) << "until it is removed";
}

} // namespace
} // namespace quadrel
