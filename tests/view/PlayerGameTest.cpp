// The player's part of the game: the floor counter against the three floor
// limits in its info panel, the score, the end of its game (once) and the
// reset that releases everything.
#include "view/Player.h"

#include <gtest/gtest.h>

#include "hud/Floor.h"
#include "hud/InfoPanel.h"
#include "hud/Star.h"
#include "support/PlayerHarness.h"
#include "support/TestNames.h"
#include "ui/Label.h"

namespace quadrel {
namespace {

using Journal = std::vector<std::string>;

// One row ties a number of dropped pads to what the info panel must show. The rows hold for the
// limits 8, 16 and 24 passed to updateCounter in the test, so changing those limits means
// reworking each row.
struct CounterCase {
    const char* name;
    int32_t dropped;
    const char* text;
    std::array<bool, 3> stars;
    std::array<int32_t, 3> gauges;
};

class PlayerCounter : public testing::TestWithParam<CounterCase> {};

TEST_P(PlayerCounter, ShowsTheDroppedPadsAgainstTheNextLimit) {
    PlayerHarness h;
    Player& player = h.make();
    // Drop the pads: each falls once from the stages.
    for (int32_t i = 0; i < GetParam().dropped; ++i) {
        // These pads are made directly for the player, without a cell. Being in the conveyor group
        // is what makes their landing count; the collision alone changes no counter yet.
        auto pad = std::make_shared<PadObject>(&player);
        player.groupConveyor().add(pad);
        pad->onCollision({});
    }
    // The landing is noticed in this frame: the collided pads are counted and move to the floor
    // group, from which the last line of the test takes them.
    player.animateConveyors(33, 1000, false);
    ASSERT_EQ(player.padsDropped(), GetParam().dropped);
    player.updateCounter({8, 16, 24});
    InfoPanel& panel = h.panel(0);
    EXPECT_EQ(panel.countFloor()->text(), GetParam().text);
    // Stars and gauges run from the largest limit to the smallest, so index 2 belongs to limit 8.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(panel.floorAchievements()[i]->visible(), GetParam().stars[i]) << "star " << i;
        EXPECT_EQ(panel.floorPads()[i]->visiblePads(), GetParam().gauges[i]) << "gauge " << i;
    }
    for (auto& pad : player.groupFloor().removeAll()) pad->dispose(true);
}

// A gauge shows limit minus dropped, capped at 8 but not at zero. With 10 dropped that gives 24 -
// 10 = 14, shown as 8, then 16 - 10 = 6 and 8 - 10 = -2. A star stays while its difference is
// above zero. The text names the first limit still above the count, so exactly 8 dropped already
// reads "8 / 16", and 24 dropped leaves no limit to name.
const CounterCase COUNTER_CASES[] = {
    {"none dropped", 0, "Floor: 0 / 8", {true, true, true}, {8, 8, 8}},
    {"first limit reached", 8, "Floor: 8 / 16", {true, true, false}, {8, 8, 0}},
    {"past the first limit", 10, "Floor: 10 / 16", {true, true, false}, {8, 6, -2}},
    {"every limit reached", 24, "Floor: 24", {false, false, false}, {0, -8, -16}},
};
INSTANTIATE_TEST_SUITE_P(Limits, PlayerCounter, testing::ValuesIn(COUNTER_CASES), platform::TestNames());

class PlayerGameTest : public testing::Test {
protected:
    PlayerHarness h;
};

TEST_F(PlayerGameTest, ACounterWithoutThreeLimitsIsLoggedAndShowsNothing) {
    Player& player = h.make();
    const std::string before = h.panel(0).countFloor()->text();
    player.updateCounter({8, 16});
    EXPECT_EQ(h.panel(0).countFloor()->text(), before);
    EXPECT_NE(h.errors().find("three floor limits"), std::string::npos);
}

TEST_F(PlayerGameTest, ScoresAddUpInThePlayersOwnPanel) {
    Player& first = h.make();
    Player& second = h.make();
    second.updateScore(25);
    second.updateScore(100);
    EXPECT_EQ(second.score(), 125);
    EXPECT_EQ(h.panel(1).actScore(), 125);
    EXPECT_EQ(first.score(), 0);
    EXPECT_EQ(h.panel(0).actScore(), 0);
}

// The held pad reaches the floor stage before any stage hears of the end, so the floor has it when
// its own onFinished runs. The second call carries the other result, so a repeated notice would
// show up as an extra false in the band's list.
TEST_F(PlayerGameTest, TheGameEndsOnceLettingGoOfTheHeldPadAtTheViewsCentre) {
    Player& player = h.make();
    auto pad = h.deal(player);
    h.stages[0].band->held.push_back(pad);
    player.activatePad(pad, 0, 0);
    h.mode.journal->clear();
    player.onFinished(true);
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.activePad(), nullptr);
    EXPECT_EQ(*h.mode.journal, (Journal{"floor.addPads", "band.onFinished", "conveyor.onFinished",
                                        "floor.onFinished", "flying.onFinished"}));
    EXPECT_EQ(h.stages[0].flying->finished, std::vector<bool>{true});
    player.onFinished(false);
    EXPECT_EQ(h.stages[0].band->finished, std::vector<bool>{true});
}

TEST_F(PlayerGameTest, ResetClearsTheStagesAndReleasesEverything) {
    Player& player = h.make();
    // The player's own accessors return null after the reset, so the fakes are reached through the
    // harness.
    auto& s = h.stages[0];
    auto pad = h.deal(player), other = h.deal(player);
    s.band->held.push_back(pad);
    player.groupConveyor().add(other);
    player.groupDummies().add(h.deal(player));
    player.activatePad(pad, 0, 0);
    player.updateScore(40);
    // Taking the pad has already written to the journal; clearing it here leaves just the calls
    // that reset makes.
    h.mode.journal->clear();
    player.reset();
    // The held pad goes to the floor stage, which disposes it with its own; it is not placed.
    EXPECT_EQ(*h.mode.journal,
              (Journal{"floor.addPads", "floor.clear", "band.clear", "conveyor.clear", "flying.clear"}));
    EXPECT_EQ(s.floor->added.back().pads, PadList{pad});
    EXPECT_EQ(player.activePad(), nullptr);
    for (PadOwner* group : {&player.groupConveyor(), &player.groupStylus(), &player.groupFloor(),
                            &player.groupDummies()})
        EXPECT_EQ(group->count(), 0);
    EXPECT_EQ(player.band(), nullptr);
    EXPECT_EQ(player.floor(), nullptr);
    EXPECT_EQ(player.paddedObject(), nullptr);
    EXPECT_EQ(player.score(), 0);
    EXPECT_EQ(h.panel(0).actScore(), 0);
    player.animateConveyors(33, 2000, false);  // a released player does nothing more
    // Five entries are the calls listed above, so the frame after the reset reached no stage.
    EXPECT_EQ(h.mode.journal->size(), 5u);
}

} // namespace
} // namespace quadrel
