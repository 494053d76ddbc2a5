// The game view's placement on a real figure (null device, manual clock):
// the new pads with their bonus down each player's stage chain, the drag time
// score of the floor rows, the free modes' neighbour points, the swap of
// equal-looking pads, the feedback flights and the border cache.
#include "view/Quadrel3DPlacement.h"

#include "view/IExtra.h"
#include "core/PadFlags.h"
#include "hud/InfoPanel.h"
#include "hud/OverlayManager.h"
#include "view/Quadrel3D.h"
#include "view/Quadrel3DFrameLoop.h"
#include "view/Quadrel3DSetup.h"
#include "hud/Scala.h"
#include "figure/PadObj.h"
#include "sound/Sounds.h"
#include "support/FakeFlyToCenterBand.h"
#include "support/FakeFloorRow.h"
#include "support/FakeSwitchBand.h"
#include "support/PlacementHarness.h"
#include "support/TestNames.h"
#include "tween/Tween.h"
#include "tween/UiTweenTarget.h"
#include "ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quadrel {
namespace {

using Offers = std::vector<std::pair<size_t, int32_t>>;

// Reduces each offer to its pad count and bonus so that whole histories can be compared with ==.
// An offer of no pads is kept as {0, 0}, which shows that a stage was called with an empty batch.
Offers offersOf(const KeepingConveyor& stage) {
    Offers list;
    for (const auto& o : stage.offers) list.emplace_back(o.pads, o.scores);
    return list;
}

// --- the new-pad bonus down the stage chain ---

struct ChainCase {
    std::string name;
    // How many pads the band and the conveyor hold back; 99 is more than any batch here and so
    // means all of them. What a stage does not keep is handed on to the next, from band to
    // conveyor to floor.
    size_t bandKeeps, conveyorKeeps;
    uint32_t players;
    // The player whose placement opened the cells, or -1 when nobody earns the bonus.
    int32_t bonusPlayer;
    // Expected {pads, bonus} for each stage. The bonus is worked out afresh from the batch handed
    // on: with 3 pads the band is offered 21, and if it keeps one the conveyor gets 2 pads worth
    // 12, not the rest of 21.
    Offers band, conveyor, floor;  // of player 0
};

const ChainCase CHAINS[] = {
    {"band_keeps_all", 99, 0, 1, 0, {{3, 21}}, {{0, 0}}, {{0, 0}}},
    {"band_keeps_one", 1, 0, 1, 0, {{3, 21}}, {{2, 12}}, {{2, 12}}},
    {"belt_keeps_one", 0, 1, 1, 0, {{3, 21}}, {{3, 21}}, {{2, 12}}},
    {"nothing_kept", 0, 0, 1, 0, {{3, 21}}, {{3, 21}}, {{3, 21}}},
    {"automatic_placement", 99, 0, 1, -1, {{3, 0}}, {{0, 0}}, {{0, 0}}},
    {"other_player_placed", 99, 0, 2, 1, {{3, 0}}, {{0, 0}}, {{0, 0}}},
};

class NewPadChain : public testing::TestWithParam<ChainCase> {};

TEST_P(NewPadChain, TheBonusGoesWithTheBatchEachStageIsHanded) {
    const ChainCase& c = GetParam();
    PlacementHarness h(c.players);
    // In a 2 x 2 x 2 box a corner touches three other cells, so one placed corner opens a batch of
    // three.
    ASSERT_TRUE(h.box(2, 2, 2, {0}));  // three cells open next to the placed corner
    h.seats[0]->bandStage->keep = c.bandKeeps;
    h.seats[0]->conveyorStage->keep = c.conveyorKeeps;

    EXPECT_EQ(h.view().placement().computeNeighbours(c.bonusPlayer), 3u);
    EXPECT_EQ(offersOf(*h.seats[0]->bandStage), c.band);
    EXPECT_EQ(offersOf(*h.seats[0]->conveyorStage), c.conveyor);
    EXPECT_EQ(offersOf(*h.seats[0]->floorStage), c.floor);
    EXPECT_EQ(h.seats[0]->conveyorGroup.size(), 3u) << "every new pad joins the conveyor group";
    // Here player 1 made the placement. Both players are dealt the same three pads, but player 0's
    // offers carry no bonus.
    if (c.players == 2) {
        EXPECT_EQ(offersOf(*h.seats[1]->bandStage), (Offers{{3, 21}})) << "the placing player earns it";
        EXPECT_EQ(h.seats[1]->conveyorGroup.size(), 3u) << "each player gets a pad for every open cell";
    }
}

INSTANTIATE_TEST_SUITE_P(Batches, NewPadChain, testing::ValuesIn(CHAINS), platform::TestNames());

TEST(NewPads, BonusGrowsWithTheBatch) {
    // The values follow count * (count + 4): 3 pads give 3 * 7 = 21 and 6 give 6 * 10 = 60. One
    // large batch is therefore worth more than the same pads in small ones.
    const std::vector<std::pair<uint32_t, int32_t>> table{{0, 0}, {1, 5}, {2, 12}, {3, 21}, {4, 32}, {6, 60}};
    for (const auto& [count, bonus] : table) EXPECT_EQ(Quadrel3DPlacement::NewPadBonus(count), bonus) << count;
}

TEST(NewPads, ShowAllDealsEveryCellOnceAndThenNothing) {
    PlacementHarness h(1, PadFlags::FLAG_SHOW_ALL_PADS);
    // Cell 2 at the far end of the row has no placed neighbour, yet it is dealt together with cell
    // 1. The second call finds nothing left to deal and still offers the band an empty batch.
    ASSERT_TRUE(h.box(3, 1, 1, {0}));
    EXPECT_EQ(h.view().placement().computeNeighbours(0), 2u) << "both unplaced cells, also the unreached one";
    EXPECT_EQ(h.view().placement().computeNeighbours(0), 0u);
    EXPECT_EQ(offersOf(*h.seats[0]->bandStage), (Offers{{2, 12}, {0, 0}}));
}

TEST(NewPads, FinishedPlayerGetsNone) {
    PlacementHarness h(2);
    ASSERT_TRUE(h.box(2, 2, 2, {0}));
    // Player 1 is skipped altogether and gets not even an empty offer. The return value is then
    // player 0's batch, not a zero for the skipped player.
    h.seats[1]->isFinished = true;
    EXPECT_EQ(h.view().placement().computeNeighbours(0), 3u) << "the batch of the last player served";
    EXPECT_TRUE(h.seats[1]->bandStage->offers.empty());
}

// --- scoring of a placement ---

struct TimeCase {
    std::string name;
    double seconds;
    int32_t score;
};

// The score is 100 up to four seconds, then loses ten points a second, is cut to whole points and
// stops at 0. For 7.25 seconds: 100 - 3.25 * 10 = 67.5, which gives 67.
const TimeCase TIMES[] = {
    {"at_once", 0, 100},       {"within_four_seconds", 4, 100}, {"half_a_second_late", 4.5, 95},
    {"one_second_late", 5, 90}, {"cut_to_whole_points", 7.25, 67}, {"ten_seconds_late", 14, 0},
    {"long_after", 60, 0},
};

class ViewDragTimeScore : public testing::TestWithParam<TimeCase> {};

TEST_P(ViewDragTimeScore, FallsTenPointsPerSecondAfterFour) {
    EXPECT_EQ(Quadrel3DPlacement::DragTimeScore(GetParam().seconds), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Seconds, ViewDragTimeScore, testing::ValuesIn(TIMES), platform::TestNames());

class ViewPlacement : public testing::Test {
protected:
    // A box with the listed cells placed and player 0's pads dealt for the open cells, as the set-up does.
    void start(uint32_t px, uint32_t py, uint32_t pz, const std::vector<size_t>& placed) {
        ASSERT_TRUE(h.box(px, py, pz, placed));
        // With -1 as the placing player the pads are dealt without a bonus, so the points a test
        // reads later come from its own placement.
        h.view().placement().computeNeighbours(-1);
    }
    // Player 0's dealt pad of cell (a new one when none was dealt).
    std::shared_ptr<PadObject> padOf(size_t cell) {
        // Pads are matched by the identity of their cell, not by their look, since several cells
        // can have equal-looking pads.
        for (const auto& pad : h.seats[0]->conveyorGroup)
            if (pad->padObj() == h.figure->cells()[cell]) return pad;
        return h.padFor(cell);
    }
    // Sets player 0's pad of cell at its own slot.
    void connect(size_t cell, bool solvedByUser) {
        auto pad = padOf(cell);
        // Dropping at the pixel of the pad's own destination keeps the equal-looking swap out of
        // play, so the pad lands in the cell the test named.
        const glm::dvec2 at = h.pads.pixelOf(pad->destPosition());
        h.view().placement().onPadConnected(pad, at.x, at.y, h.seats[0]->player(), solvedByUser);
    }
    // Lets every flight land and gives the points credited to player 0.
    int32_t landed() {
        h.run(2500);
        return h.seats[0]->score->total;
    }
    PlacementHarness h;
};

TEST_F(ViewPlacement, FloorRowPlacementEarnsTimeScoreNewPadsAndTheRowsPoints) {
    auto row = std::make_shared<FakeFloorRow>(37);
    // The fake row replaces the floor stage before start(), so the box is built and the pads are
    // dealt with the row already in place.
    h.seats[0]->floorStage = row;
    start(3, 3, 1, {0});  // a corner set; its two neighbours open
    // The drag time runs from this mark. Three seconds on the manual clock stay within the four
    // free seconds, so the time score is the full 100.
    h.view().frameLoop().setTimeSinceLastConnect();
    h.clock().advance(3000);
    connect(1, true);  // the edge cell next to the corner opens the centre and the far corner
    ASSERT_EQ(row->judgements.size(), 1u);
    EXPECT_TRUE(row->judgements[0].solvedByUser);
    EXPECT_EQ(row->judgements[0].t, 100);
    // 100 for the time, ten for each of the two cells opened by the placement and 37 from the fake
    // row make 157.
    EXPECT_EQ(landed(), 100 + 2 * 10 + 37);
}

TEST_F(ViewPlacement, AutomaticFloorRowPlacementShowsNothing) {
    auto row = std::make_shared<FakeFloorRow>(37);
    h.seats[0]->floorStage = row;
    start(3, 3, 1, {0});
    // Same placement as above but not by the user: the row's 37 points, the time score and the
    // new-pad points are all left out, and no overlay is started.
    connect(1, false);
    ASSERT_EQ(row->judgements.size(), 1u) << "the row still judges it";
    EXPECT_FALSE(row->judgements[0].solvedByUser);
    EXPECT_TRUE(h.hud.overlays->overlays().empty());
    EXPECT_EQ(landed(), 0);
}

TEST_F(ViewPlacement, FreeModesEarnTwoPointsPerPlacedNeighbourAlsoWhenSolved) {
    // Cells 0, 2 and 4 are the three neighbours of cell 1 in the 3 x 3 layer, so the placement
    // earns 3 * 2 = 6 points although it is not the user's.
    start(3, 3, 1, {0, 2, 4});  // the top corners and the centre around the top edge cell
    connect(1, false);
    EXPECT_EQ(landed(), 6);
}

TEST_F(ViewPlacement, TapModesLeaveScoringToTheStagesButTheFlyToCentreBandScoresADrag) {
    // The tap flag is given when the harness is built, so this test needs its own instead of the
    // fixture's h.
    PlacementHarness taps(1, PadFlags::FLAG_CLICK_PADS);
    auto band = std::make_shared<FakeFlyToCenterBand>();
    taps.seats[0]->bandStage = band;
    ASSERT_TRUE(taps.box(3, 3, 1, {0}));
    taps.figure->cells()[1]->scores = 80;
    for (bool user : {false, true}) {
        // Cell 3 is set automatically first and cell 1 by the user second. Cell 1 carries the 80
        // points, so finding 80 in the band's single entry also proves which placement reached it.
        auto pad = taps.padFor(user ? 1 : 3);
        const glm::dvec2 at = taps.pads.pixelOf(pad->destPosition());
        taps.view().placement().onPadConnected(pad, at.x, at.y, taps.seats[0]->player(), user);
    }
    ASSERT_EQ(band->corrects.size(), 1u) << "only the user's placement";
    EXPECT_EQ(band->corrects[0].scores, 80);
    taps.run(2500);
    // The band was told of the 80 points but the player's total is still 0: in tap modes the view
    // credits nothing itself.
    EXPECT_EQ(taps.seats[0]->score->total, 0);
}

TEST_F(ViewPlacement, PadOfACellSetMeanwhileIsDisposedWithoutScore) {
    ASSERT_TRUE(h.box(3, 3, 1, {0}));
    auto pad = h.padFor(1);
    // A set cell has both placed and a distance of 0, so the two are changed together. The pad
    // still points to this cell, as if another pad had filled it during the drag.
    h.figure->cells()[1]->placed = true;
    h.figure->cells()[1]->distance = 0;
    h.view().placement().onPadConnected(pad, 0, 0, h.seats[0]->player(), true);
    EXPECT_TRUE(pad->disposed());
    EXPECT_EQ(pad->parent(), nullptr);
    EXPECT_TRUE(h.seats[0]->bandStage->offers.empty()) << "no new pads";
    EXPECT_EQ(landed(), 0);
}

TEST_F(ViewPlacement, PadWithoutACellIsLeftAlone) {
    ASSERT_TRUE(h.box(3, 3, 1, {0}));
    auto pad = h.padFor(1);
    pad->onRemoveFromScene();  // frees the slot and forgets the cell
    h.view().placement().onPadConnected(pad, 0, 0, h.seats[0]->player(), true);
    // Without a cell there is nothing to place or score, so the call leaves the pad undisposed and
    // cell 1 open.
    EXPECT_FALSE(pad->disposed());
    EXPECT_FALSE(h.figure->cells()[1]->placed);
}

TEST_F(ViewPlacement, SetPadLeavesTheSceneAndIsDisposedAndTheSetSoundPlays) {
    ASSERT_TRUE(h.box(3, 3, 1, {0}));
    auto pad = h.padFor(1);
    const glm::dvec2 at = h.pads.pixelOf(pad->destPosition());
    h.view().placement().onPadConnected(pad, at.x, at.y, h.seats[0]->player(), true);
    EXPECT_TRUE(h.figure->cells()[1]->placed);
    EXPECT_TRUE(pad->disposed());
    EXPECT_EQ(h.figure->cells()[1]->getPad(0), nullptr) << "its slot is free";
    EXPECT_EQ(h.playsOf(Sounds::SetPad()), 1u);
}

TEST_F(ViewPlacement, DropOntoAnEqualLookingOpenCellSetsThatCellAndSwapsThePads) {
    // Two inner cells of one colour in a 4 x 4 x 4 box, both open; the pad of one is dropped on the other.
    ASSERT_TRUE(h.box(4, 4, 4, {}));
    // The indices come to 21 and 37. They are one step apart along one axis, so the two cells are
    // neighbours of each other.
    const size_t x = (1 * 4 + 1) * 4 + 1, y = (2 * 4 + 1) * 4 + 1;
    auto& cells = h.figure->cells();
    // Every cell is first marked unreached, so that x and y are the only open ones once their
    // distance is set to 1.
    for (const auto& cell : cells) cell->distance = PaddedObject::UNREACHED_DISTANCE;
    size_t placedNeighbours = 0;
    // Two neighbours of y count as placed, which later gives 2 * 2 = 4 points. Cell x is skipped
    // because it must stay open for the swap.
    for (PadObj* n : cells[y]->neighbours)
        if (n != cells[x].get() && placedNeighbours < 2) n->placed = true, n->distance = 0, ++placedNeighbours;
    cells[x]->distance = 1;
    cells[y]->distance = 1;
    auto held = h.padFor(x), other = h.padFor(y);
    // The swap depends on this: a pad can only take over another cell's slot if the two pads look
    // equal.
    ASSERT_TRUE(held->equals(*other));
    held->onAcquire(0);
    const glm::dvec2 over = h.pads.pixelOf(other->destPosition());
    // The pad has to be acquired and then moved over y's slot before it reports itself connected,
    // the state in which it is passed to onPadConnected().
    held->onRootMouseMove(h.pads.view(), over.x, over.y, *h.figure, 1000);
    ASSERT_TRUE(held->connected());

    h.view().placement().onPadConnected(held, over.x, over.y, h.seats[0]->player(), true);
    // The held pad was dealt for x, but the drop fills y. The pads trade roles: the one dealt for
    // y is used up, while the held one lives on for x, which is still open.
    EXPECT_TRUE(cells[y]->placed) << "the cell under the drop";
    EXPECT_FALSE(cells[x]->placed);
    ASSERT_EQ(h.seats[0]->replaced.size(), 1u);
    EXPECT_EQ(h.seats[0]->replaced[0].first, other) << "the set pad's place in the stages";
    EXPECT_EQ(h.seats[0]->replaced[0].second, held) << "goes to the dropped pad";
    EXPECT_TRUE(other->disposed());
    EXPECT_FALSE(held->disposed());
    EXPECT_EQ(landed(), int32_t(2 * placedNeighbours)) << "the placing player earns the set cell's points";
}

// An extra that notes when it is handled.
class NotedExtra : public IExtra {
public:
    double actTime() const override { return 0; }
    double lifeTime() const override { return 15; }
    uint32_t color() const override { return 0x00FF00; }
    std::shared_ptr<PadObject> pad() const override { return _pad.lock(); }
    void setPad(const std::shared_ptr<PadObject>& pad) override { _pad = pad; }
    bool onTimer(double) override { return false; }
    void handle() override { ++handled; }
    int32_t getPropability() override { return 0; }
    int handled = 0;

private:
    // Held weakly, so the extra can refer to its pad without keeping it alive once the placement
    // has let go of it.
    std::weak_ptr<PadObject> _pad;
};

TEST_F(ViewPlacement, ExtraRidingOnTheSetPadIsHandledAndLeavesTheAssignedList) {
    start(3, 3, 1, {0});
    auto extra = std::make_shared<NotedExtra>();
    auto other = std::make_shared<NotedExtra>();
    auto pad = padOf(1);
    // The link is made in both directions, from the extra to its pad and from the pad to the
    // extra. The other extra has no pad, so it must stay unhandled and in the list.
    extra->setPad(pad);
    pad->setSpecial(extra);
    h.view().frameLoop().extrasAssigned() = {other, extra};
    connect(1, true);
    EXPECT_EQ(extra->handled, 1);
    EXPECT_EQ(other->handled, 0);
    EXPECT_EQ(h.view().frameLoop().extrasAssigned(), (std::vector<std::shared_ptr<IExtra>>{other}));
}

// --- score and star flights ---

TEST_F(ViewPlacement, ScoresOfNothingOrLessFlyNowhere) {
    for (int32_t points : {0, -5}) h.view().placement().addScore(points, 10, 10, h.seats[0]->player());
    EXPECT_TRUE(h.hud.overlays->overlays().empty());
    EXPECT_EQ(h.view().placement().addScala3D(0, {0, 0, 5000}, h.seats[0]->player()), 0);
    EXPECT_EQ(h.hud.overlays->waitingStars(), 0u);
}

TEST_F(ViewPlacement, GoldStarsAreWorthPadPoints) {
    h.hud.scalas[0]->reset(true);  // at the top: every star gained is gold
    EXPECT_EQ(h.view().placement().addScala3D(3, {0, 0, 5000}, h.seats[0]->player()), 3 * Quadrel3DPlacement::PAD_POINTS);
    // Losing stars earns nothing: the result is 0, not a negative number of points.
    EXPECT_EQ(h.view().placement().addScala3D(-2, {0, 0, 5000}, h.seats[0]->player()), 0);
}

struct ShiftCase {
    std::string name;
    int viewWidth;
    double stageWidth;
    double x;
};

// Half of view width minus stage width is rounded down and then subtracted. For 800 and 795 that
// is floor(2.5) = 2, giving 98; for 800 and 805 it is floor(-2.5) = -3, giving 103. Truncation
// would give 102 in the last case.
const ShiftCase SHIFTS[] = {
    {"same_width", 800, 800, 100}, {"view_wider_by_five", 800, 795, 98}, {"view_narrower_by_five", 800, 805, 103}};

class ViewToControl : public testing::TestWithParam<ShiftCase> {};

TEST_P(ViewToControl, HalvesTheSizeDifferenceTowardsMinusInfinity) {
    const ShiftCase& c = GetParam();
    PlacementHarness h;
    h.pads.view().setSize(c.viewWidth, 600);
    h.view().setup().setStageSize(c.stageWidth, 600);
    glm::dvec2 p(100, 50);
    EXPECT_EQ(h.view().placement().viewToControl(p).x, c.x);
    EXPECT_EQ(p.y, 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewToControl, testing::ValuesIn(SHIFTS), platform::TestNames());

// --- four-star indicator ---

struct ProgressCase {
    std::string name;
    double progress;
    int stage;  // the picture shown
};

// Negative progress and NaN both show the first picture, and full progress stays on the last one,
// index 8. NaN needs its own care because it fails every comparison and converting it to an
// integer is undefined.
const ProgressCase PROGRESS[] = {{"negative", -0.5, 0}, {"start", 0, 0},     {"a_third", 0.34, 3},
                                  {"nearly_full", 0.95, 8}, {"full", 1, 8}, {"not_a_number", std::nan(""), 0}};

class FourStarProgress : public testing::TestWithParam<ProgressCase> {};

TEST_P(FourStarProgress, ShowsOneOfNineStagePictures) {
    PlacementHarness h;
    h.view().placement().progress4Stars(h.seats[0]->player(), GetParam().progress);
    EXPECT_EQ(h.hud.fourStars[0]->picture(), h.hud.stars[size_t(GetParam().stage)]);
}

INSTANTIATE_TEST_SUITE_P(Chain, FourStarProgress, testing::ValuesIn(PROGRESS), platform::TestNames());

TEST_F(ViewPlacement, ChainFlashesTheSuccessPictureAndHidesTheOtherPlayers) {
    // Player 1's pictures are made visible first; otherwise the check that they get hidden could
    // pass without anything happening.
    for (const auto& p : {h.hud.fourStars[1], h.hud.fourStarsSuccess[1]}) p->setAlpha(1);
    h.view().placement().add4Stars(h.seats[0]->player(), true);
    EXPECT_EQ(h.playsOf(Sounds::FastPad()), 1u);
    h.run(300);
    EXPECT_DOUBLE_EQ(h.hud.fourStarsSuccess[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(h.hud.fourStars[0]->alpha(), 0) << "the indicator comes in late";
    EXPECT_DOUBLE_EQ(h.hud.fourStars[1]->alpha(), 0);
    EXPECT_DOUBLE_EQ(h.hud.fourStarsSuccess[1]->alpha(), 0);
    // Now 1100 ms after the start, the success picture has gone and the indicator has taken its
    // place, back at the empty picture for the next chain.
    h.run(800);
    EXPECT_DOUBLE_EQ(h.hud.fourStars[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(h.hud.fourStarsSuccess[0]->alpha(), 0);
    EXPECT_EQ(h.hud.fourStars[0]->picture(), h.hud.stars[0]);
}

TEST_F(ViewPlacement, ProgressBeyondTheChainFadesAShownIdleIndicator) {
    h.view().placement().add4Stars(h.seats[0]->player(), false);
    // Progress above 1 asks for the indicator to fade out, but the fade-in from add4Stars() is
    // still running and wins. The same call 300 ms later finds the indicator idle and fades it to
    // 0.
    h.view().placement().progress4Stars(h.seats[0]->player(), 1.5);
    h.run(300);
    EXPECT_DOUBLE_EQ(h.hud.fourStars[0]->alpha(), 1) << "a running fade-in is not cut short";
    h.view().placement().progress4Stars(h.seats[0]->player(), 1.5);
    h.run(300);
    EXPECT_DOUBLE_EQ(h.hud.fourStars[0]->alpha(), 0);
}

// --- border runners and the outline cache ---

TEST_F(ViewPlacement, BorderCacheHoldsAtMostThirtyTwoCells) {
    ASSERT_TRUE(h.box(4, 4, 4, {}));
    Quadrel3DPlacement& placement = h.view().placement();
    // All 64 cells get an outline, but only the first 32 are stored. The rest are worked out for
    // the caller and not kept.
    for (const auto& cell : h.figure->cells()) EXPECT_FALSE(placement.getBorderForPad(cell).empty());
    EXPECT_EQ(placement.borderPadCount(), Quadrel3DPlacement::MAX_BORDER_PADS);
    placement.recomputeBorder();
    EXPECT_EQ(placement.borderPadCount(), Quadrel3DPlacement::MAX_BORDER_PADS) << "all were asked for";
    // Cells 40 to 44 are not in the cache, so none of the stored outlines has been asked for since
    // the last recompute, and all 32 are dropped.
    for (size_t i = 40; i < 45; ++i) placement.getBorderForPad(h.figure->cells()[i]);
    placement.recomputeBorder();
    EXPECT_EQ(placement.borderPadCount(), 0u) << "cells beyond the cache were never cached";
    for (size_t i = 0; i < 5; ++i) placement.getBorderForPad(h.figure->cells()[i]);
    placement.recomputeBorder();
    EXPECT_EQ(placement.borderPadCount(), 5u);
    // Each recompute starts a new round of requests. Nothing was asked for since the previous one,
    // so the five outlines go as well.
    placement.recomputeBorder();
    EXPECT_EQ(placement.borderPadCount(), 0u) << "outlines no runner asked for lapse";
}

TEST_F(ViewPlacement, AtMostThirtyTwoCellsShowRunners) {
    ASSERT_TRUE(h.box(4, 4, 4, {}));
    // The first 32 cells get three runners each. The 33rd is refused, which leaves its list empty
    // and logs one message.
    for (size_t i = 0; i < 33; ++i) h.view().placement().addPadBorder(h.figure->cells()[i]);
    EXPECT_EQ(h.figure->cells()[31]->_borderObjects.size(), 3u);
    EXPECT_TRUE(h.figure->cells()[32]->_borderObjects.empty());
    EXPECT_EQ(std::count_if(h.log.begin(), h.log.end(),
                            [](const std::string& m) { return m.find("border runners") != std::string::npos; }),
              1);
    h.view().placement().removePadBorder(*h.figure->cells()[0]);
    h.view().placement().addPadBorder(h.figure->cells()[32]);
    EXPECT_EQ(h.figure->cells()[32]->_borderObjects.size(), 3u) << "a freed place is taken";
    h.run(1000);
    for (size_t i = 0; i < 3; ++i) h.view().placement().recomputeBorder();
    EXPECT_LE(h.view().placement().borderPadCount(), Quadrel3DPlacement::MAX_BORDER_PADS);
}

TEST_F(ViewPlacement, RunnersLapTheOutlineEveryFiveSecondsAThirdApart) {
    ASSERT_TRUE(h.box(3, 3, 1, {0}));
    const auto cell = h.figure->cells()[1];
    Quadrel3DPlacement& placement = h.view().placement();
    const std::vector<double> record = placement.getBorderForPad(cell);
    const size_t n = record.size() / 4;
    ASSERT_GE(n, 3u);
    // The first 3n doubles hold the points, three to a point, so the last point's x and y start at
    // 3 * (n - 1). The point count is a quarter of the record's length.
    const glm::dvec2 last(record[3 * (n - 1)], record[3 * (n - 1) + 1]);
    auto at = [&](int32_t i, double ms) { return placement.borderPosition(cell, i, 3, 0, ms); };
    EXPECT_NEAR(glm::distance(at(0, 0), last), 0, 1e-6) << "arc 0 lies on the last point";
    EXPECT_NEAR(glm::distance(at(0, 5000), last), 0, 1e-6) << "one lap in five seconds";
    // Runner 1 starts where runner 0 will be after a third of a lap, about 1667 ms, and runner 2
    // is the same distance ahead of runner 1.
    EXPECT_NEAR(glm::distance(at(1, 0), at(0, 5000.0 / 3)), 0, 1e-6);
    EXPECT_NEAR(glm::distance(at(2, 0), at(1, 5000.0 / 3)), 0, 1e-6);

    placement.recomputeBorder();  // the outline was asked for: recomputed, unchanged
    EXPECT_EQ(placement.borderPadCount(), 1u);
    // An offset of 0 means the recomputed outline starts at the same place as before, so the
    // runners do not jump along it.
    EXPECT_NEAR(placement.getBorderOffsetForPad(*cell), 0, 1e-9) << "an unchanged outline keeps its runners";
    EXPECT_NEAR(glm::distance(at(0, 0), last), 0, 1e-6);
}

TEST_F(ViewPlacement, PlacementRemovesTheCellsRunners) {
    ASSERT_TRUE(h.box(3, 3, 1, {0}));
    h.view().placement().addPadBorder(h.figure->cells()[1]);
    ASSERT_EQ(h.figure->cells()[1]->_borderObjects.size(), 3u);
    connect(1, true);
    EXPECT_TRUE(h.figure->cells()[1]->_borderObjects.empty());
}

TEST_F(ViewPlacement, TapBandShowsTheSwitchIconToItsNextOpenTarget) {
    auto band = std::make_shared<FakeSwitchBand>();
    h.seats[0]->bandStage = band;
    ASSERT_TRUE(h.box(3, 3, 1, {0}));
    // box() deals no pads, so padOf() makes one for cell 1.
    connect(1, true);
    ASSERT_FALSE(band->held.empty());
    bool switched = false;
    for (const auto& sprite : h.hud.overlays->overlays()) switched |= sprite->spriteKind() == OverlaySprite::Kind::Switch;
    EXPECT_TRUE(switched);
}

} // namespace
} // namespace quadrel
