// The player's hand and its pads: taking a pad from the stage that holds it,
// letting it go (onto the floor, or only out of the hand), clicks that let
// go, take, tap or catch, the drag step with the floor's bounds, and the
// pads that are solved, thrown back, removed, swapped, cloned as dummies or
// picked under the pointer.
#include "view/Player.h"

#include <gtest/gtest.h>

#include "view/IFlyToCenterBand.h"
#include "core/PadFlags.h"
#include "figure/PadObj.h"
#include "scene3d/ReusableSegmentSet.h"
#include "support/PlayerHarness.h"
#include "support/TestNames.h"
#include "tween/Tween.h"
#include "view/Quadrel3DFrameLoop.h"

namespace quadrel {
namespace {

using Journal = std::vector<std::string>;

class PlayerHandTest : public testing::Test {
protected:
    // A pad of player that stage holds.
    std::shared_ptr<PadObject> heldBy(Player& player, FakeConveyor& stage) {
        // The pad enters the stage's list but none of the player's groups. Stages and groups are
        // kept separately, so a test that depends on a group adds the pad to it itself.
        auto pad = h.deal(player);
        stage.held.push_back(pad);
        return pad;
    }
    PlayerHarness h;
};

// Both the floor and the flying stage hold the pad, yet the search stops at the first match and
// leaves the flying stage's copy alone. In the groups, the pad moves from the conveyor to the
// stylus group.
TEST_F(PlayerHandTest, TakingAPadPicksItFromTheFirstStageThatHoldsItIntoTheHand) {
    Player& player = h.make();
    auto& s = h.stages[0];
    auto pad = heldBy(player, *s.floor);
    s.flying->held.push_back(pad);  // looked up band, conveyor, floor, flying: the floor comes first
    player.groupConveyor().add(pad);
    // This stands for a pad let go earlier and still on its way down. The stylus group is cleared
    // for the newly taken pad, so the older one is moved on to the floor group without having
    // landed.
    auto falling = h.deal(player);
    player.groupStylus().add(falling);

    player.activatePad(pad, 400, 300);
    EXPECT_EQ(player.activePad(), pad);
    EXPECT_EQ(s.floor->picked, PadList{pad});
    EXPECT_TRUE(s.flying->picked.empty());
    EXPECT_TRUE(player.groupStylus().contains(pad.get()));
    EXPECT_FALSE(player.groupConveyor().contains(pad.get()));
    EXPECT_TRUE(player.groupFloor().contains(falling.get()));
    EXPECT_FALSE(player.groupStylus().contains(falling.get()));
}

struct PulseCase {
    const char* name;
    uint32_t flags;
    bool pulses;
};

class PlayerColourPulse : public testing::TestWithParam<PulseCase> {};

// The pulse is a tween on the lines of the pad's open cell. The check for no tweens before the pad
// is taken matters: it shows that activatePad starts the pulse, and not the dealing of the pad.
TEST_P(PlayerColourPulse, TheOpenCellsOfTheHeldPadsColourPulseOnlyWithOutlines) {
    PlayerHarness h;
    Player& player = h.make(GetParam().flags);
    h.place({4});
    auto pad = h.deal(player, {0, 0, 3000}, false);
    ASSERT_TRUE(pad);
    h.stages[0].band->held.push_back(pad);
    auto open = pad->padObj();
    ASSERT_TRUE(open && open->lines);
    ASSERT_TRUE(Tween::getTweensOf(open->lines).empty());
    player.activatePad(pad, 0, 0);
    EXPECT_EQ(!Tween::getTweensOf(open->lines).empty(), GetParam().pulses);
}

const PulseCase PULSE_CASES[] = {
    {"outlines", PadFlags::FLAG_OUTLINE_ENABLED, true},
    {"no outlines", 0, false},
};
INSTANTIATE_TEST_SUITE_P(Flags, PlayerColourPulse, testing::ValuesIn(PULSE_CASES), platform::TestNames());

// The loose pad is refused because no stage can hand it over. The second pad is refused because
// the hand is full, and it must stay in the band: a refusal that had already picked it would leave
// it with no holder.
TEST_F(PlayerHandTest, TakingIsRefusedWhileHoldingOrForAPadNoStageHolds) {
    Player& player = h.make();
    auto loose = h.deal(player);
    player.activatePad(loose, 0, 0);
    EXPECT_EQ(player.activePad(), nullptr);

    auto first = heldBy(player, *h.stages[0].band), second = heldBy(player, *h.stages[0].band);
    player.activatePad(first, 0, 0);
    player.activatePad(second, 0, 0);
    EXPECT_EQ(player.activePad(), first);
    EXPECT_TRUE(h.stages[0].band->contains(second));
}

// The pad joins the floor stage at once, with a score of 0, but stays in the stylus group until it
// lands. That group is how a later frame tells a landing from the hand from one off the stages.
// Letting go with an empty hand returns null and does nothing.
TEST_F(PlayerHandTest, LettingGoAwayFromItsCellHandsThePadToTheFloorWhileItFalls) {
    Player& player = h.make();
    EXPECT_EQ(player.deactivatePad(0, 0), nullptr);
    auto pad = heldBy(player, *h.stages[0].band);
    player.activatePad(pad, 0, 0);
    EXPECT_EQ(player.deactivatePad(0, 0), pad);
    EXPECT_EQ(player.activePad(), nullptr);
    ASSERT_EQ(h.stages[0].floor->added.size(), 1u);
    EXPECT_EQ(h.stages[0].floor->added[0].pads, PadList{pad});
    EXPECT_EQ(h.stages[0].floor->added[0].scores, 0);
    EXPECT_TRUE(player.groupStylus().contains(pad.get()));
}

TEST_F(PlayerHandTest, LettingGoOnItsCellPlacesThePadAsThePlayersOwn) {
    Player& player = h.make();
    h.place({0});
    auto pad = h.deal(player, {0, 0, 3000}, false);
    ASSERT_TRUE(pad);
    auto cell = pad->padObj();
    h.stages[0].band->held.push_back(pad);
    player.groupConveyor().add(pad);
    // The pointer is put on the pixel where the pad's destination appears, so letting go there
    // counts as being on its cell. Other tests let go at 0, 0 and send the pad to the floor
    // instead.
    const glm::dvec2 at = h.pads.pixelOf(pad->destPosition());
    player.activatePad(pad, at.x, at.y);
    EXPECT_EQ(player.deactivatePad(at.x, at.y), pad);
    EXPECT_EQ(player.activePad(), nullptr);
    EXPECT_EQ(player.groupStylus().count(), 0);
    // A placed pad must not also reach the floor stage, or it would be in the figure and in play
    // at once. The connect time checked below restarts at the same moment.
    EXPECT_TRUE(h.stages[0].floor->added.empty());
    EXPECT_TRUE(cell->placed);
    EXPECT_LT(h.game().frameLoop().timeSinceLastConnect(), 0.001);
}

// With the third argument set, the pad leaves the hand and the stylus group, but no stage receives
// it. The caller gets it back as the return value and has to find it a new place.
TEST_F(PlayerHandTest, LettingGoWithIgnoreOnlyEmptiesTheHand) {
    Player& player = h.make();
    auto pad = heldBy(player, *h.stages[0].band);
    player.activatePad(pad, 0, 0);
    EXPECT_EQ(player.deactivatePad(0, 0, true), pad);
    EXPECT_EQ(player.activePad(), nullptr);
    EXPECT_TRUE(h.stages[0].floor->added.empty());
    EXPECT_EQ(player.groupStylus().count(), 0);
}

// A full hand decides what the click means before the clicked pad is looked at. So the held pad
// goes to the floor, and the other pad stays in the band instead of being taken in the same click.
TEST_F(PlayerHandTest, AClickWhileHoldingLetsGoWhereverItLands) {
    Player& player = h.make();
    auto pad = heldBy(player, *h.stages[0].band), other = heldBy(player, *h.stages[0].band);
    player.activatePad(pad, 0, 0);
    player.onMouseClick(other, 0, 0);
    EXPECT_EQ(player.activePad(), nullptr);
    EXPECT_EQ(h.stages[0].floor->added.back().pads, PadList{pad});
    EXPECT_TRUE(h.stages[0].band->contains(other));
}

TEST_F(PlayerHandTest, AClickOnAPadTakesItWithoutTapPlay) {
    Player& player = h.make();
    auto pad = heldBy(player, *h.stages[0].floor);
    player.onMouseClick(pad, 0, 0);
    EXPECT_EQ(player.activePad(), pad);
    EXPECT_TRUE(h.stages[0].floor->clicked.empty());
}

// The click comes in through the second player although the pad lies in the first one's band. The
// tap is still offered from player 0 onwards, band before floor for each player, and no hand takes
// the pad.
TEST_F(PlayerHandTest, InTapPlayEveryPlayersBandThenFloorJudgesTheTap) {
    Player& first = h.make(PadFlags::FLAG_CLICK_PADS);
    h.make(PadFlags::FLAG_CLICK_PADS);
    auto pad = heldBy(first, *h.stages[0].band);
    h.mode.journal->clear();
    h.players[1]->onMouseClick(pad, 0, 0);
    EXPECT_EQ(*h.mode.journal, (Journal{"band.onPadClicked", "floor.onPadClicked", "band1.onPadClicked",
                                        "floor1.onPadClicked"}));
    EXPECT_EQ(h.stages[1].floor->clicked, PadList{pad});
    EXPECT_EQ(first.activePad(), nullptr);
}

TEST_F(PlayerHandTest, AClickOnEmptySpaceCatchesThePadStillFalling) {
    Player& player = h.make(PadFlags::FLAG_OUTLINE_ENABLED);
    auto pad = heldBy(player, *h.stages[0].band);
    player.activatePad(pad, 0, 0);
    player.deactivatePad(0, 0);  // now falling onto the floor stage
    // A null pad means that the pointer hit nothing. The player then looks for a pad let go
    // earlier and takes it back from the floor stage, which has held it since the release.
    player.onMouseClick(nullptr, 0, 0);
    EXPECT_EQ(player.activePad(), pad);
    EXPECT_EQ(h.stages[0].floor->picked, PadList{pad});
    EXPECT_FALSE(h.stages[0].floor->contains(pad));

    player.deactivatePad(0, 0);
    // The hand is already empty, so this second call does nothing.
    player.deactivatePad(0, 0);
    // The floor stage still holds the pad, but it is no longer in the stylus group. The click
    // below therefore finds nothing to catch: the group, not the stage's list, tells which pad is
    // falling.
    player.groupStylus().removeAll();
    player.onMouseClick(nullptr, 0, 0);  // nothing falling: nothing happens
    EXPECT_EQ(player.activePad(), nullptr);
}

TEST_F(PlayerHandTest, TheHeldPadIsKeptInTheFloorsBoundsOnceItReachedThePointer) {
    Player& player = h.make();
    auto pad = heldBy(player, *h.stages[0].band);
    // This frame sets the player's clock to 1000 before the pad is taken, so that the glide
    // towards the pointer has a known start.
    player.animateConveyors(0, 1000, false);
    player.activatePad(pad, 400, 300);
    player.animateActivePad(400, 300);
    EXPECT_TRUE(h.stages[0].floor->checked.empty());
    // Moving the clock on by GLIDE_MS ends the glide. Until then the floor's bounds are not
    // applied, as the pad is still travelling from its stage and may well be outside them.
    player.animateConveyors(33, 1000 + PadObject::GLIDE_MS, false);
    player.animateActivePad(400, 300);
    EXPECT_EQ(h.stages[0].floor->checked, PadList{pad});
}

TEST_F(PlayerHandTest, SolvingTakesThePadFromItsStageAndFliesItIntoTheFigure) {
    Player& player = h.make();
    auto& s = h.stages[0];
    auto pad = heldBy(player, *s.conveyor);
    player.groupConveyor().add(pad);
    // The pad has collided before it is solved. The mark must be gone once it flies, or the old
    // contact would go with it into flight.
    pad->onCollision({});
    player.solvePad(pad);
    EXPECT_EQ(s.conveyor->picked, PadList{pad});
    EXPECT_FALSE(player.groupConveyor().contains(pad.get()));
    ASSERT_EQ(s.flying->added.size(), 1u);
    EXPECT_EQ(s.flying->added[0].pads, PadList{pad});
    // The destination of the flight is the figure itself, not a stage, so the variant has to hold
    // a PaddedObject pointer. The ASSERT stops the test before std::get would throw on another
    // alternative.
    ASSERT_TRUE(std::holds_alternative<PaddedObject*>(s.flying->added[0].dest));
    EXPECT_EQ(std::get<PaddedObject*>(s.flying->added[0].dest), h.figure.get());
    EXPECT_FALSE(pad->collided());
}

/// A band that is the fly-to-centre band.
class FakeFlyToCenterBand : public FakeConveyor, public IFlyToCenterBand {
public:
    // The callbacks below do nothing because the test depends just on the band being an
    // IFlyToCenterBand as well as a stage.
    FakeFlyToCenterBand() : FakeConveyor("flytocenter") {}
    void onCorrectPad(const glm::dvec3&, int32_t) override {}
    void onWrongPadClicked(const glm::dvec3&) override {}
};

// With an ordinary band, a pad that no stage can hand over is left alone. With the fly-to-centre
// band the same call sends it to the flying stage.
TEST_F(PlayerHandTest, SolvingAPadNoStageHoldsFliesItOnlyWithTheFlyToCentreBand) {
    for (const bool flyToCenter : {false, true}) {
        PlayerHarness g;
        // The stage must be in the mode before make, which is where the player gets its stages. A
        // new harness for each round keeps the first round's stages out of the second.
        if (flyToCenter) g.mode.bandStage = std::make_shared<FakeFlyToCenterBand>();
        Player& player = g.make();
        auto pad = g.deal(player);
        player.solvePad(pad);
        EXPECT_EQ(g.stages[0].flying->added.size(), flyToCenter ? 1u : 0u) << flyToCenter;
    }
}

// The pad returns to the conveyor group straight from the hand. It does not pass through the floor
// stage, as it would with a normal release.
TEST_F(PlayerHandTest, ThrowingBackTheHeldPadReturnsTheHandsPadsToTheConveyorGroup) {
    Player& player = h.make();
    auto pad = heldBy(player, *h.stages[0].band);
    player.activatePad(pad, 0, 0);
    player.rethrowPad(pad);
    EXPECT_EQ(player.activePad(), nullptr);
    EXPECT_EQ(player.groupStylus().count(), 0);
    EXPECT_TRUE(player.groupConveyor().contains(pad.get()));
    EXPECT_TRUE(h.stages[0].floor->added.empty());
}

TEST_F(PlayerHandTest, ThrowingBackAFloorPadOffersItToTheStagesAgain) {
    Player& player = h.make();
    auto& s = h.stages[0];
    // The band passes on what it is offered, so the pad travels to the conveyor stage, which keeps
    // it. The floor's addPads is still called after that.
    s.band->keep = false;
    auto first = h.deal(player), pad = heldBy(player, *s.floor);
    // The pad goes into the group ahead of the other one. It ends up behind it, which shows that
    // throwing back takes it out and appends it again instead of leaving it in place.
    player.groupConveyor().add(pad);
    player.groupConveyor().add(first);
    player.groupFloor().add(pad);
    h.mode.journal->clear();
    player.rethrowPad(pad);
    EXPECT_EQ(*h.mode.journal, (Journal{"floor.pickPad", "band.addPads", "conveyor.addPads", "floor.addPads"}));
    EXPECT_EQ(s.band->added.back().pads, PadList{pad});
    EXPECT_EQ(player.groupConveyor().pads(), (PadList{first, pad}));
    EXPECT_FALSE(player.groupFloor().contains(pad.get()));
    EXPECT_TRUE(s.conveyor->contains(pad));
}

// The pad lies in the band, so it is already on its way through the stages. The journal stays
// empty because no stage is even asked for it.
TEST_F(PlayerHandTest, ThrowingBackAPadNeitherHeldNorOnTheFloorChangesNothing) {
    Player& player = h.make();
    auto pad = heldBy(player, *h.stages[0].band);
    h.mode.journal->clear();
    player.rethrowPad(pad);
    EXPECT_TRUE(h.mode.journal->empty());
    EXPECT_TRUE(h.stages[0].band->contains(pad));
}

TEST_F(PlayerHandTest, RemovingAPadFreesItsCellAndDisposesIt) {
    Player& player = h.make();
    auto pad = h.deal(player);
    // The cell is read first because the pad no longer knows it after the removal.
    auto cell = pad->padObj();
    ASSERT_TRUE(cell);
    player.groupFloor().add(pad);
    player.removePad(pad);
    EXPECT_FALSE(player.groupFloor().contains(pad.get()));
    EXPECT_TRUE(pad->disposed());
    EXPECT_EQ(pad->padObj(), nullptr);
    EXPECT_EQ(pad->parent(), nullptr);
}

TEST_F(PlayerHandTest, RemovingTheHeldPadEmptiesTheHand) {
    Player& player = h.make();
    auto pad = heldBy(player, *h.stages[0].band);
    player.activatePad(pad, 0, 0);
    player.removePad(pad);
    EXPECT_EQ(player.activePad(), nullptr);
    // The null return shows that the hand kept no reference to the disposed pad, so a later
    // release cannot hand it to a stage.
    EXPECT_EQ(player.deactivatePad(0, 0), nullptr);
}

TEST_F(PlayerHandTest, ASwapReplacesThePadInEveryStageAndGroupButTheDummies) {
    Player& player = h.make();
    auto set = h.deal(player), dropped = h.deal(player);
    // Just the floor and the band hold the old pad, yet all four stages are told of the swap. A
    // stage without the pad must accept the call and change nothing.
    for (const auto& stage : {h.stages[0].floor, h.stages[0].band}) stage->held.push_back(set);
    player.groupConveyor().add(set);
    player.groupFloor().add(set);
    player.groupDummies().add(set);
    h.mode.journal->clear();
    player.replacePad(set, dropped);
    EXPECT_EQ(*h.mode.journal,
              (Journal{"floor.replacePad", "conveyor.replacePad", "flying.replacePad", "band.replacePad"}));
    EXPECT_EQ(h.stages[0].floor->held, PadList{dropped});
    EXPECT_EQ(h.stages[0].band->held, PadList{dropped});
    EXPECT_TRUE(player.groupConveyor().contains(dropped.get()));
    EXPECT_TRUE(player.groupFloor().contains(dropped.get()));
    // Dummies keep their own pads, so the group still holds the old one after the swap.
    EXPECT_TRUE(player.groupDummies().contains(set.get()));
}

// Being a dummy is a matter of belonging to the dummies group: a dealt pad of the same player is
// not one. A null cell gives a null dummy instead of an error.
TEST_F(PlayerHandTest, DummiesAreClonedIntoTheDummiesGroup) {
    Player& player = h.make();
    auto cell = h.figure->cells()[0];
    auto dummy = player.cloneDummyFrom(cell);
    ASSERT_TRUE(dummy);
    EXPECT_TRUE(player.isDummy(dummy));
    EXPECT_EQ(dummy->player(), &player);
    EXPECT_FALSE(player.isDummy(h.deal(player)));
    EXPECT_EQ(player.cloneDummyFrom(nullptr), nullptr);
}

TEST_F(PlayerHandTest, PickingFindsNothingInEmptyGroups) {
    Player& player = h.make();
    const auto over = player.getMouseOver(400, 300);
    EXPECT_EQ(over.distance, MouseOverResult::NONE);
    EXPECT_EQ(over.object, nullptr);
}

TEST_F(PlayerHandTest, PickingPrefersTheFloorPadOverADummyAtTheSameDistance) {
    Player& player = h.make();
    const glm::dvec3 spot{0, 0, 3000};
    auto floorPad = h.deal(player, spot);
    player.groupFloor().add(floorPad);
    // Made from the floor pad's own cell, the dummy has the same shape. With the same turn and
    // position below, a ray hits both at the same distance, and just the order of preference can
    // decide.
    auto dummy = player.cloneDummyFrom(floorPad->padObj());  // the same cell: the same shape
    ASSERT_TRUE(dummy);
    h.pads.view().scene().addChild(dummy);
    dummy->setTransform(h.game().getRotation(true) * glm::dmat4(1.0));
    dummy->setPosition(spot);
    dummy->setVisible(true);
    const glm::dvec2 at = h.pads.pixelOf(spot);
    const auto over = player.getMouseOver(at.x, at.y);
    // The distance is checked first so that a ray that missed both pads is not mistaken for a
    // wrong preference.
    ASSERT_LT(over.distance, MouseOverResult::NONE);
    EXPECT_EQ(over.object, floorPad);

    // With the floor pad out of its group, the same pixel yields the dummy. So it could be hit all
    // along and had lost the tie.
    player.groupFloor().removeAll();
    EXPECT_EQ(player.getMouseOver(at.x, at.y).object, dummy);
}

} // namespace
} // namespace quadrel
