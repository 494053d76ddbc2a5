// The player's stages and their chain: which kinds make which stage with which
// points, the level and the layout handed to the stages in their order, the
// frame's ticks and hand-on (also while paused), the landing of pads with the
// dropped-pad counter and the double drop, and a player without stages.
#include "view/Player.h"

#include <gtest/gtest.h>

#include "core/PadFlags.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DSetup.h"
#include "support/PlayerHarness.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

using Journal = std::vector<std::string>;

// The view's points have three components, the stages take four; w = 1 marks a position rather
// than a direction.
glm::dvec4 point(const glm::dvec3& p) { return {p, 1.0}; }

// The type is asked for first, because std::get throws when the variant holds another alternative.
bool fromFlying(const PadDestination& dest, const IConveyor* flying) {
    return std::holds_alternative<IConveyor*>(dest) && std::get<IConveyor*>(dest) == flying;
}

class PlayerStageChainTest : public testing::Test {
protected:
    PlayerHarness h;
};

TEST_F(PlayerStageChainTest, MakesItsFourStagesThroughTheModesKindsWithTheViewsPoints) {
    // The flag is set before make because the mode's kinds are asked for the stages while the
    // player is built. The list checked below has one entry, so the flag is handed over once.
    h.mode.redropFlag = true;
    Player& player = h.make();
    const auto& s = h.stages[0];
    EXPECT_EQ(player.band().get(), s.band.get());
    EXPECT_EQ(player.conveyor().get(), s.conveyor.get());
    EXPECT_EQ(player.floor().get(), s.floor.get());
    EXPECT_EQ(player.flyingPads().get(), s.flying.get());
    ASSERT_EQ(h.mode.redropSeen, std::vector<bool>{true});
    EXPECT_EQ(h.mode.playersSeen, std::vector<Player*>{&player});
    ASSERT_EQ(h.mode.conveyorPoints.size(), 1u);
    EXPECT_EQ(h.mode.conveyorPoints[0].first, point(Quadrel3D::CONVEYOR_START));
    EXPECT_EQ(h.mode.conveyorPoints[0].second, point(Quadrel3D::CONVEYOR_END));
    ASSERT_EQ(h.mode.floorPoints.size(), 1u);
    EXPECT_EQ(h.mode.floorPoints[0].first, point(Quadrel3D::DROP_POSITION));
    EXPECT_EQ(h.mode.floorPoints[0].second, point(Quadrel3D::CONVEYOR_END));
    EXPECT_EQ(player.score(), 0);
    EXPECT_EQ(player.index(), 0u);
    EXPECT_EQ(h.make().index(), 1u);
}

struct FloorCase {
    const char* name;
    bool flat;
    uint32_t flags;
    bool table;
};

class PlayerFloorKind : public testing::TestWithParam<FloorCase> {};

// The table column says which of the harness's two floor fakes the player must have chosen.
// Neither condition is enough alone: a flat figure without the flag and a solid one with it both
// get the ordinary floor.
TEST_P(PlayerFloorKind, OnlyAFlatFigureShowingAllPadsTakesTheFlatShowAllFloor) {
    PlayerHarness h;
    // The floor is chosen while the player is made, so the figure's kind has to be set beforehand.
    h.game().setup().setFlatObject(GetParam().flat);
    Player& player = h.make(GetParam().flags);
    EXPECT_EQ(player.floor().get(), GetParam().table ? h.stages[0].table.get() : h.stages[0].floor.get());
}

const FloorCase FLOOR_CASES[] = {
    {"flat showing all pads", true, PadFlags::FLAG_SHOW_ALL_PADS, true},
    {"flat", true, 0, false},
    {"solid showing all pads", false, PadFlags::FLAG_SHOW_ALL_PADS, false},
};
INSTANTIATE_TEST_SUITE_P(Figures, PlayerFloorKind, testing::ValuesIn(FLOOR_CASES), platform::TestNames());

// The level is handed out in one full pass and init runs in a second one. An init can thus count
// on each stage already knowing the level; merging the two loops would break this order.
TEST_F(PlayerStageChainTest, LevelGoesToEveryStageBeforeAnyStageIsInitialised) {
    Player& player = h.make();
    h.mode.journal->clear();
    player.setDifficultyLevel(3);
    EXPECT_EQ(*h.mode.journal, (Journal{"band.setDifficultyLevel", "conveyor.setDifficultyLevel",
                                        "floor.setDifficultyLevel", "flying.setDifficultyLevel", "band.init",
                                        "conveyor.init", "floor.init", "flying.init"}));
    EXPECT_EQ(h.stages[0].flying->levels, std::vector<uint32_t>{3});
}

// Each of the four fakes takes 10 off both widths when asked, the flying stage included. Three
// calls turn 100 into 70 and 50 into 20; a fourth would show as 60 and 10.
TEST_F(PlayerStageChainTest, ClipPlanesComeFromBandConveyorAndFloorOnly) {
    Player& player = h.make();
    for (const auto& stage : {h.stages[0].band, h.stages[0].conveyor, h.stages[0].floor, h.stages[0].flying})
        stage->clipShare = 10;
    Rectangle clip{0, 0, 100, 100}, center{0, 0, 50, 50};
    h.mode.journal->clear();
    player.addClipPlanes(clip, center);
    EXPECT_EQ(*h.mode.journal, (Journal{"band.addClipPlanes", "conveyor.addClipPlanes", "floor.addClipPlanes"}));
    EXPECT_EQ(clip.width, 70);
    EXPECT_EQ(center.width, 20);
}

// All four stages share the end point. Just the conveyor is laid out from the conveyor's start;
// the band, the floor and the flying stage begin at the drop position.
TEST_F(PlayerStageChainTest, RepositionLaysEachStageOutBetweenItsPoints) {
    Player& player = h.make();
    player.reposition();
    const auto drop = point(Quadrel3D::DROP_POSITION), start = point(Quadrel3D::CONVEYOR_START),
               end = point(Quadrel3D::CONVEYOR_END);
    const auto& s = h.stages[0];
    EXPECT_EQ(s.band->repositioned, (std::vector<std::pair<glm::dvec4, glm::dvec4>>{{drop, end}}));
    EXPECT_EQ(s.conveyor->repositioned, (std::vector<std::pair<glm::dvec4, glm::dvec4>>{{start, end}}));
    EXPECT_EQ(s.floor->repositioned, (std::vector<std::pair<glm::dvec4, glm::dvec4>>{{drop, end}}));
    EXPECT_EQ(s.flying->repositioned, (std::vector<std::pair<glm::dvec4, glm::dvec4>>{{drop, end}}));
}

// All ticks come first, then the outputs move down. What the flying stage gave goes to band,
// conveyor and floor, the band's output to conveyor and floor, the conveyor's to the floor: 3 + 2
// + 1 = 6 addPads calls, made here with nothing to pass on.
TEST_F(PlayerStageChainTest, FrameTicksFlyingBandConveyorFloorThenHandsOnEvenEmptyLists) {
    Player& player = h.make();
    h.mode.journal->clear();
    player.animateConveyors(33, 5000, false);
    EXPECT_EQ(*h.mode.journal, (Journal{"flying.tick", "band.tick", "conveyor.tick", "floor.tick", "band.addPads",
                                        "conveyor.addPads", "floor.addPads", "conveyor.addPads", "floor.addPads",
                                        "floor.addPads"}));
    const auto& t = h.stages[0].floor->ticked.at(0);
    EXPECT_EQ(t.delay, 33);
    EXPECT_EQ(t.now, 5000);
    EXPECT_FALSE(t.paused);
    EXPECT_EQ(player.lastTick(), 5000);
}

TEST_F(PlayerStageChainTest, WhilePausedTheStagesOnlyTickAndTheClockStandsStill) {
    Player& player = h.make();
    const double before = player.lastTick();
    auto pad = h.deal(player);
    // The band has a pad to give out, so the journal without any addPads proves that a paused
    // frame drops the hand-on itself and not just empty lists.
    h.stages[0].band->tickOut.push_back({pad});
    h.mode.journal->clear();
    player.animateConveyors(33, before + 1000, true);
    EXPECT_EQ(*h.mode.journal, (Journal{"flying.tick", "band.tick", "conveyor.tick", "floor.tick"}));
    EXPECT_TRUE(h.stages[0].band->ticked.at(0).paused);
    EXPECT_EQ(player.lastTick(), before);
}

TEST_F(PlayerStageChainTest, EachStagesOutputTravelsDownTheChainWithItsSource) {
    Player& player = h.make();
    const auto& s = h.stages[0];
    // Band and conveyor keep nothing, so each pad runs through to the floor, which keeps all
    // three. This makes every step of the chain visible in the added lists.
    s.band->keep = false;
    s.conveyor->keep = false;
    auto flown = h.deal(player), fromBand = h.deal(player), fromConveyor = h.deal(player);
    s.flying->tickOut.push_back({flown});
    s.band->tickOut.push_back({fromBand});
    s.conveyor->tickOut.push_back({fromConveyor});
    player.animateConveyors(33, 2000, false);

    ASSERT_EQ(s.band->added.size(), 1u);
    EXPECT_EQ(s.band->added[0].pads, PadList{flown});
    // Pads from the flying stage carry that stage as their source along the whole way, so the
    // conveyor sees it too. The band's own output carries no source, which is the monostate
    // checked further down.
    EXPECT_TRUE(fromFlying(s.band->added[0].dest, s.flying.get()));
    ASSERT_EQ(s.conveyor->added.size(), 2u);
    EXPECT_TRUE(fromFlying(s.conveyor->added[0].dest, s.flying.get()));
    EXPECT_EQ(s.conveyor->added[1].pads, PadList{fromBand});
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s.conveyor->added[1].dest));
    ASSERT_EQ(s.floor->added.size(), 3u);
    // The order follows the hand-on: the flying stage's pads arrive first, then the band's, then
    // the conveyor's.
    EXPECT_EQ(s.floor->added[0].pads, PadList{flown});
    EXPECT_EQ(s.floor->added[1].pads, PadList{fromBand});
    EXPECT_EQ(s.floor->added[2].pads, PadList{fromConveyor});
    for (const auto& a : s.floor->added) EXPECT_EQ(a.scores, 0);
    EXPECT_EQ(s.floor->held, (PadList{flown, fromBand, fromConveyor}));
}

class PlayerLandingTest : public PlayerStageChainTest {
protected:
    // A pad of the conveyor group lying on the floor stage.
    std::shared_ptr<PadObject> onFloor(Player& player) {
        // The pad is written straight into the floor's list, without addPads, so nothing is
        // journalled. Membership in the conveyor group makes its next landing count as a fall from
        // the stages.
        auto pad = h.deal(player);
        player.groupConveyor().add(pad);
        h.stages[player.index()].floor->held.push_back(pad);
        return pad;
    }
    // A collision just marks the pad. Counting, moving between groups and the double drop happen
    // in the next unpaused frame.
    void land(const std::shared_ptr<PadObject>& pad) { pad->onCollision({}); }
    // The time is taken from the player's own last tick, so that several frames in one test move
    // the clock forward.
    void frame(Player& player) { player.animateConveyors(33, player.lastTick() + 33, false); }
};

// The first fall sets both marks. The conveyor mark keeps the second fall from being counted, and
// the stylus mark makes a later landing from the hand a repeated one.
TEST_F(PlayerLandingTest, AFallFromTheStagesCountsOnceAndMovesThePadToTheFloorGroup) {
    Player& player = h.make();
    auto pad = onFloor(player);
    land(pad);
    frame(player);
    EXPECT_EQ(player.padsDropped(), 1);
    EXPECT_TRUE(pad->marks().alreadyDroppedByConveyor);
    EXPECT_TRUE(pad->marks().alreadyDroppedByStylus);
    EXPECT_TRUE(player.groupFloor().contains(pad.get()));
    EXPECT_FALSE(player.groupConveyor().contains(pad.get()));

    // Thrown back onto the stages, it falls again: no second count.
    player.rethrowPad(pad);
    ASSERT_TRUE(player.groupConveyor().contains(pad.get()));
    land(pad);
    frame(player);
    EXPECT_EQ(player.padsDropped(), 1);
}

// Fixing the counter stops just the count; the landed pad still moves to the floor group like any
// other.
TEST_F(PlayerLandingTest, AFixedCounterNeverGrows) {
    Player& player = h.make();
    player.setPadDroppedFixed(true);
    auto pad = onFloor(player);
    land(pad);
    frame(player);
    EXPECT_EQ(player.padsDropped(), 0);
    EXPECT_TRUE(player.groupFloor().contains(pad.get()));
}

// The pad is taken from the band before it ever touched the floor. Its landing from the hand is
// therefore a first one: it sets the stylus mark for the next time, drops no further pad and
// leaves the counter alone.
TEST_F(PlayerLandingTest, APadLetGoBeforeItEverLandedCostsNothing) {
    Player& player = h.make();
    auto pad = h.deal(player);
    player.groupConveyor().add(pad);
    h.stages[0].band->held.push_back(pad);
    player.activatePad(pad, 0, 0);
    ASSERT_EQ(player.deactivatePad(0, 0), pad);  // far from its cell: back to the floor stage
    land(pad);
    frame(player);
    EXPECT_EQ(h.stages[0].band->count("dropNextPad"), 0u);
    EXPECT_EQ(player.padsDropped(), 0);
    EXPECT_TRUE(pad->marks().alreadyDroppedByStylus);
    EXPECT_TRUE(player.groupFloor().contains(pad.get()));
}

TEST_F(PlayerLandingTest, APadLandingASecondTimeFromTheHandDropsTheBandsNextPad) {
    Player& player = h.make();
    auto pad = onFloor(player);
    land(pad);
    frame(player);
    auto next = h.deal(player);
    // The band gets its next pad after the first landing, so that the drop checked below can come
    // just from the second one.
    h.stages[0].band->dropNext.push_back(next);

    player.activatePad(pad, 0, 0);
    player.deactivatePad(0, 0);
    // The first fall from the stages has already set the stylus mark, so this landing from the
    // hand counts as repeated. The player asks the band for its next pad and gives it to the floor
    // stage.
    land(pad);
    frame(player);
    EXPECT_EQ(h.stages[0].band->count("dropNextPad"), 1u);
    EXPECT_EQ(h.stages[0].floor->added.back().pads, PadList{next});
}

TEST_F(PlayerLandingTest, TwoPadsLandingInOneFrameOneOfThemRepeatedGiveOneDrop) {
    Player& player = h.make();
    auto again = h.deal(player), first = h.deal(player);
    // Setting the mark by hand stands in for an earlier landing, so just one of the two pads
    // repeats. The first-time pad neither adds a drop nor cancels the other's.
    again->marks().alreadyDroppedByStylus = true;
    player.groupStylus().add(again);
    player.groupStylus().add(first);
    land(again);
    land(first);
    frame(player);
    EXPECT_EQ(h.stages[0].band->count("dropNextPad"), 1u);
    EXPECT_EQ(player.groupStylus().count(), 0);
    EXPECT_TRUE(first->marks().alreadyDroppedByStylus);
    EXPECT_TRUE(player.groupFloor().contains(again.get()) && player.groupFloor().contains(first.get()));
}

// The number of pads landing together does not matter. Without a stylus mark from before, neither
// landing is a repeated one.
TEST_F(PlayerLandingTest, TwoFirstLandingsInOneFrameDropNothing) {
    Player& player = h.make();
    auto a = h.deal(player), b = h.deal(player);
    player.groupStylus().add(a);
    player.groupStylus().add(b);
    land(a);
    land(b);
    frame(player);
    EXPECT_EQ(h.stages[0].band->count("dropNextPad"), 0u);
    EXPECT_EQ(player.padsDropped(), 0);
}

// Taking the pad puts it in the stylus group, the same group as a falling one. The frame has to
// leave out the pad still in the hand; otherwise a touch while dragging would end as a landing and
// set its mark.
TEST_F(PlayerLandingTest, AHeldPadTouchingSomethingHasNotLanded) {
    Player& player = h.make();
    auto pad = onFloor(player);
    player.activatePad(pad, 0, 0);
    land(pad);
    frame(player);
    EXPECT_EQ(player.activePad(), pad);
    EXPECT_TRUE(player.groupStylus().contains(pad.get()));
    EXPECT_FALSE(pad->marks().alreadyDroppedByStylus);
}

TEST_F(PlayerStageChainTest, AModeWithoutKindsLeavesAPlayerWithoutStagesThatStillRuns) {
    // Both ends of the gap are covered: the band is a stage in the middle of the chain, the flying
    // stage the one that starts it.
    h.mode.bandStage = nullptr;
    h.mode.flyingStage = nullptr;
    Player& player = h.make();
    EXPECT_EQ(player.band(), nullptr);
    EXPECT_EQ(player.flyingPads(), nullptr);
    EXPECT_NE(h.errors().find("names no band stage"), std::string::npos);
    auto pad = h.deal(player);
    h.stages[0].conveyor->tickOut.push_back({pad});
    player.animateConveyors(33, 100, false);
    // The conveyor's output still reaches the floor, so a null stage is passed over and does not
    // cut the chain.
    EXPECT_EQ(h.stages[0].floor->held, PadList{pad});
    // None of the next three calls has a check of its own. Each uses the absent stages, and the
    // test passes when they run through without touching a null stage.
    player.solvePad(pad);
    player.onFinished(true);
    player.reset();
}

} // namespace
} // namespace quadrel
