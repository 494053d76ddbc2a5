// Cell distances, start cells, counts, new-pad cells, slice intervals and
// visibility of the cut figure, on small box grids of cubes.
#include "figure/PaddedObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "core/PadFlags.h"
#include "content/MeshTextReader.h"
#include "platform/Random.h"
#include "figure/PadSubMesh.h"
#include "scene3d/ReusableSegmentSet.h"
#include "support/BoxGridMesh.h"
#include "support/CommittedSolids.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"
#include "support/TestNames.h"
#include "tween/Tween.h"
#include "view/Quadrel3DSetup.h"

namespace quadrel {
namespace {

using Grid = PaddedObject::GridIndices;
// Marks a cell that no placed cell has opened yet. Such a cell shows neither faces nor outline.
constexpr int32_t U = PaddedObject::UNREACHED_DISTANCE;
// Marks a cell that would be open but lost the single-neighbour draw. It is kept apart from the
// unreached value so that the next call can open it again.
constexpr int32_t H = PaddedObject::HELD_BACK_DISTANCE;

// Builds small box grids whose distances can be worked out by hand. The tests set the cells'
// placed and empty flags directly and then call computeDistances, because distances do not follow
// a changed flag by themselves.
class CellDistances : public testing::Test {
protected:
    std::shared_ptr<PaddedObject> box(uint32_t px, uint32_t py, uint32_t pz, bool ignoreInnerPads = false) {
        auto fig = h.load(BoxGridMesh::Make(px, py, pz), {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)},
                          1, ignoreInnerPads);
        // Only records the failure and goes on, so a figure that did not load is returned as null.
        EXPECT_TRUE(fig);
        return fig;
    }
    // Turns grid coordinates into the cell's index, with x changing slowest and z fastest: in a
    // 3x3x3 box (0,1,1) is cell 4 and (2,1,1) is cell 22. Coordinates outside the grid are not
    // caught.
    static PadObj& at(PaddedObject& f, int x, int y, int z) {
        const auto p = f.getPartition();
        return *f.cells()[(size_t(x) * p[1] + y) * p[2] + z];
    }
    // In a full box grid neighbours share a face, so this sum is the number of neighbour steps
    // between two cells.
    static int manhattan(const PadObj& a, const PadObj& b) {
        return std::abs(a._x - b._x) + std::abs(a._y - b._y) + std::abs(a._z - b._z);
    }
    static int countWithDistance(const PaddedObject& f, int32_t d) {
        int n = 0;
        for (const auto& c : f.cells()) n += c->distance == d;
        return n;
    }

    // Declared before h, which takes a reference to it when it is built.
    gfx::NullDevice device;
    FigureHarness h{device};
};

// --- Distances from one start cell ---------------------------------------------------------------------

struct RingCase {
    const char* name;
    uint32_t px, py, pz;
    int sx, sy, sz;
    bool forward;
};

class DistanceRings : public CellDistances, public testing::WithParamInterface<RingCase> {};

// The ring next to the placed cell opens at 1; with forward pads the ring beyond it at 2; the rest is unreached.
TEST_P(DistanceRings, FollowTheGridSteps) {
    const RingCase& c = GetParam();
    auto fig = box(c.px, c.py, c.pz);
    PadObj& start = at(*fig, c.sx, c.sy, c.sz);
    start.placed = true;
    // The four switches are, in order: inner pads set, auto rotation, forward pads, single
    // neighbour. The calls in this file differ mostly in these, so their order matters when
    // reading them.
    fig->computeDistances(false, false, c.forward, false);
    for (const auto& cell : fig->cells()) {
        const int steps = manhattan(*cell, start);
        // From the middle of a 3x3x3 box six cells are one step away and get 1, twelve are two
        // steps away and get 2 only with forward pads, and the eight corners at three steps stay
        // unreached either way.
        const int32_t want = steps == 0 ? 0 : steps == 1 ? 1 : (steps == 2 && c.forward) ? 2 : U;
        EXPECT_EQ(cell->distance, want) << cell->_x << "," << cell->_y << "," << cell->_z;
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, DistanceRings,
                         testing::Values(RingCase{"CornerOf3x3x3", 3, 3, 3, 0, 0, 0, false},
                                         RingCase{"MiddleOf3x3x3", 3, 3, 3, 1, 1, 1, false},
                                         RingCase{"CornerOf3x3x3Forward", 3, 3, 3, 0, 0, 0, true},
                                         RingCase{"MiddleOf3x3x3Forward", 3, 3, 3, 1, 1, 1, true},
                                         RingCase{"FlatGrid4x4Forward", 4, 4, 1, 1, 2, 0, true},
                                         RingCase{"Line5", 5, 1, 1, 2, 0, 0, false}),
                         platform::TestNames());

// In a line of four with the first two set, cell 1 is placed itself and keeps 0 though it borders
// a placed cell. Cell 2 is the first ring and cell 3 the forward one.
TEST_F(CellDistances, APlacedPartOpensOnlyItsUnplacedRim) {
    auto fig = box(4, 1, 1);
    at(*fig, 0, 0, 0).placed = true;
    at(*fig, 1, 0, 0).placed = true;
    fig->computeDistances(false, false, true, false);
    std::vector<int32_t> got;
    for (const auto& c : fig->cells()) got.push_back(c->distance);
    EXPECT_EQ(got, (std::vector<int32_t>{0, 0, 1, 2}));
}

TEST_F(CellDistances, ANeighbourListedTwiceCountsOnce) {
    auto once = box(3, 1, 1);
    auto twice = box(3, 1, 1);
    PadObj& middle = at(*twice, 1, 0, 0);
    // The middle cell borders the placed cell 0 and passes the distance on to cell 2, so a
    // repeated entry in its list would disturb both rings if it were counted twice.
    middle.neighbours.push_back(middle.neighbours.front());
    for (auto* f : {once.get(), twice.get()}) {
        at(*f, 0, 0, 0).placed = true;
        f->computeDistances(false, false, true, false);
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(once->cells()[i]->distance, twice->cells()[i]->distance) << i;
}

// --- Inner pads --------------------------------------------------------------------------------------------

TEST_F(CellDistances, PlacedInnerCellsOpenNothing) {
    auto fig = box(3, 3, 3, true);
    PadObj& inner = at(*fig, 1, 1, 1);
    // Loading with inner pads ignored has already marked and placed the one cell without a
    // surface, so the test need not set it.
    ASSERT_TRUE(inner.inner);
    ASSERT_TRUE(inner.placed);
    fig->computeDistances(true, false, false, false);
    // A placed inner cell gets -1, not the 0 of a placed surface cell. This is how it is kept from
    // opening its neighbours.
    EXPECT_EQ(inner.distance, -1);
    // Every surface cell, the six touching the inner cell too, stays unreached.
    EXPECT_EQ(countWithDistance(*fig, U), 26);

    PadObj& faceMiddle = at(*fig, 1, 1, 0);
    // This cell has five neighbours: four on the same face, which open at 1, and the inner cell
    // behind it, which is already placed and so stays out of the count.
    faceMiddle.placed = true;
    fig->computeDistances(true, false, false, false);
    EXPECT_EQ(faceMiddle.distance, 0);
    EXPECT_EQ(inner.distance, -1) << "a placed neighbour keeps its value";
    EXPECT_EQ(countWithDistance(*fig, 1), 4);
    for (const auto& c : fig->cells()) {
        if (c->distance == 1) {
            EXPECT_EQ(manhattan(*c, faceMiddle), 1);
        }
    }
}

TEST_F(CellDistances, AutoRotationSetsTheXFaceInteriors) {
    auto fig = box(3, 3, 3);
    // Places the cells of the two x faces that do not lie on a face's rim. In a 3x3x3 box that is
    // just the middle of each, so two cells.
    fig->placeXSurfaces();
    std::vector<int> placed;
    for (size_t i = 0; i < fig->cells().size(); ++i)
        if (fig->cells()[i]->placed) placed.push_back(int(i));
    EXPECT_EQ(placed, (std::vector<int>{4, 22})); // (0,1,1) and (2,1,1)
    fig->computeDistances(false, true, false, false);
    EXPECT_EQ(at(*fig, 0, 1, 1).distance, -1);
    EXPECT_EQ(at(*fig, 2, 1, 1).distance, -1);
    // All cells but the two placed ones: 27 - 2 = 25.
    EXPECT_EQ(countWithDistance(*fig, U), 25) << "the x face interiors open nothing";
}

// --- Single neighbour ------------------------------------------------------------------------------------

TEST_F(CellDistances, SingleNeighbourKeepsOneOpenCellAndPulsesIt) {
    auto fig = box(3, 3, 3);
    at(*fig, 0, 0, 0).placed = true;
    std::set<int> chosen;
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        // The same figure is used for every seed, so pulses left from the previous round have to
        // go before tweens are counted again.
        Tween::Reset();
        platform::Random::Global().seed(seed);
        platform::Random copy(seed);
        // Repeats the figure's own draw on a second generator with the same seed. A draw of 0.5
        // gives 61728394, whose remainder by 3 is 1, so cell 3 stays open. It holds only while the
        // figure takes the first number after seeding.
        const int k = int(int64_t(std::floor(copy.next() * 123456789.0)) % 3);
        // From the second seed on, two cells are still held back from the round before. They must
        // be opened again first, or the draw would have one candidate instead of three.
        fig->computeDistances(false, false, false, true);
        fig->checkVisibilities();
        // The open cells are 1, 3 and 9 in grid order; the k-th keeps 1.
        const int open[3] = {1, 3, 9};
        for (int i = 0; i < 3; ++i) {
            const PadObj& cell = *fig->cells()[size_t(open[i])];
            EXPECT_EQ(cell.distance, i == k ? 1 : H) << open[i];
            EXPECT_EQ(cell.lines->visible(), i == k) << open[i];
            // The kept cell's outline has exactly one pulse running; the held-back cells have
            // none, as nothing of them is shown.
            EXPECT_EQ(Tween::getTweensOf(cell.lines).size(), i == k ? 1u : 0u) << open[i];
        }
        EXPECT_EQ(fig->countNeighbouredPads(), 1) << "held-back cells are not open";
        chosen.insert(k);
    }
    // Guards the test itself: if each seed led to the same cell, the checks above would also pass
    // for a figure that never draws at all.
    EXPECT_GT(chosen.size(), 1u) << "the draw picks different cells";
}

TEST_F(CellDistances, SingleNeighbourWithNoOpenCellHoldsNothingBack) {
    auto fig = box(2, 1, 1);
    // With every cell placed there are no candidates, and the draw has no count to take a
    // remainder by. The call must leave the distances at 0 and start no pulse.
    for (const auto& c : fig->cells()) c->placed = true;
    fig->computeDistances(false, false, false, true);
    for (const auto& c : fig->cells()) {
        EXPECT_EQ(c->distance, 0);
        EXPECT_TRUE(Tween::getTweensOf(c->lines).empty());
    }
}

TEST_F(CellDistances, SingleNeighbourForwardHoldsBackBothRings) {
    auto fig = box(5, 1, 1);
    at(*fig, 2, 0, 0).placed = true;
    platform::Random::Global().seed(11);
    fig->computeDistances(false, false, true, true);
    // Four open cells (1, 1, 2, 2 steps); exactly one keeps its value.
    EXPECT_EQ(countWithDistance(*fig, H), 3);
    EXPECT_EQ(countWithDistance(*fig, 1) + countWithDistance(*fig, 2), 1);
    // A second call opens the held-back cells again before its own draw.
    platform::Random::Global().seed(12);
    // Run without the single-neighbour switch, this shows that being held back leaves no trace:
    // the distances are the plain 2, 1, 0, 1, 2 again.
    fig->computeDistances(false, false, true, false);
    std::vector<int32_t> got;
    for (const auto& c : fig->cells()) got.push_back(c->distance);
    EXPECT_EQ(got, (std::vector<int32_t>{2, 1, 0, 1, 2}));
}

// --- Counts ------------------------------------------------------------------------------------------------

TEST_F(CellDistances, PadCountRoundsUpToTens) {
    struct Case {
        uint32_t cells;
        int32_t bpz;
    };
    // Multiples of ten stay as they are and the rest goes up: 10 gives 10, 11 gives 20, 95 gives
    // 100. A figure without pads gives 0, not 10.
    for (const Case& c : {Case{1, 10}, Case{10, 10}, Case{11, 20}, Case{95, 100}}) {
        auto fig = box(c.cells, 1, 1);
        EXPECT_EQ(fig->countPads(), int32_t(c.cells));
        EXPECT_EQ(fig->bpz(), c.bpz) << c.cells;
    }
    auto none = box(1, 1, 1);
    none->cells()[0]->empty = true;
    EXPECT_EQ(none->countPads(), 0);
    EXPECT_EQ(none->bpz(), 0);
}

TEST_F(CellDistances, CountsLeaveOutInnerAndEmptyCells) {
    auto fig = box(3, 3, 3, true);
    at(*fig, 0, 0, 0).empty = true;
    at(*fig, 0, 0, 1).placed = true;
    fig->computeDistances(true, false, false, false);
    // 27 cells less the inner one and the empty one. The inner cell is placed but is no pad, so it
    // is missing from the added count as well, which leaves 25 - 1 = 24 to go.
    EXPECT_EQ(fig->countPads(), 25);
    EXPECT_EQ(fig->countAddedPads(), 1);
    EXPECT_EQ(fig->countRemainingPads(), 24);
    // (0,0,1) opens (0,0,2), (0,1,1), (1,0,1) and the empty (0,0,0), which is no pad.
    EXPECT_EQ(fig->countNeighbouredPads(), 3);
    EXPECT_EQ(fig->countRealPads(0), 0);
}

// --- Start cells -------------------------------------------------------------------------------------------

TEST_F(CellDistances, FirstStartCellIsTheFirstNonEmptyCell) {
    auto fig = box(3, 3, 3);
    at(*fig, 0, 0, 0).empty = true;
    // The search also places the cell it returns. The second call below therefore starts from a
    // changed figure and finds another cell.
    auto start = fig->findStartPad(false);
    ASSERT_TRUE(start);
    EXPECT_EQ(start.get(), &at(*fig, 0, 0, 1));
    EXPECT_TRUE(start->placed);
    // Next, the first cell with the fewest placed neighbours: (0,1,0) has none, (0,0,2) has one.
    EXPECT_EQ(fig->findStartPad(false).get(), &at(*fig, 0, 1, 0));
}

TEST_F(CellDistances, RandomStartCellCountsEligibleCellsWithWrapAround) {
    for (uint64_t seed : {3u, 17u, 99u}) {
        SCOPED_TRACE(seed);
        auto fig = box(3, 1, 1);
        at(*fig, 1, 0, 0).empty = true; // eligible: cells 0 and 2
        platform::Random::Global().seed(seed);
        platform::Random copy(seed);
        // Repeats the draw with an equally seeded generator. It runs over all three cells, empty
        // ones included, so n is 1, 2 or 3.
        const uint64_t n = uint64_t(std::floor(copy.next() * 3)) + 1;
        // Only two cells are eligible, so counting wraps round: n = 1 gives cell 0, n = 2 gives
        // cell 2 and n = 3 comes back to cell 0.
        const size_t want = (n - 1) % 2 == 0 ? 0 : 2;
        auto start = fig->findStartPad(true);
        ASSERT_TRUE(start);
        EXPECT_EQ(start.get(), fig->cells()[want].get());
    }
}

TEST_F(CellDistances, NoStartCellIsLoggedAndNeverHangs) {
    // Both ways of searching must come to an end with no eligible cell: the plain one has no
    // candidate to compare, and the random one would have nothing to stop its counting round.
    for (bool random : {false, true}) {
        auto fig = box(2, 1, 1);
        for (const auto& c : fig->cells()) c->placed = true;
        EXPECT_FALSE(fig->findStartPad(random));
        EXPECT_NE(h.tweens.app.errorLog().text().find("no cell to start from"), std::string::npos);
    }
}

TEST_F(CellDistances, InnerStartMarksEveryNonSurfaceCellThenOneStart) {
    auto fig = box(3, 3, 3, true);
    at(*fig, 0, 0, 0).placed = true; // already placed: listed too
    // The list holds the cells that are placed before the start is chosen, in grid order, and the
    // new start cell comes last. The start is picked after the inner cell is placed, so that one
    // counts as a placed neighbour.
    const auto marked = fig->findStartPads(false);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_EQ(marked[0].get(), &at(*fig, 0, 0, 0));
    EXPECT_EQ(marked[1].get(), &at(*fig, 1, 1, 1));
    // (0,0,1) and (0,1,0) touch the placed corner; (0,0,2) is the first with no placed neighbour.
    EXPECT_EQ(marked[2].get(), &at(*fig, 0, 0, 2));
    for (const auto& c : marked) EXPECT_TRUE(c->placed);
}

// --- New pads ----------------------------------------------------------------------------------------------

TEST_F(CellDistances, NewPadCellsComeInGridOrder) {
    auto fig = box(3, 3, 3);
    at(*fig, 1, 1, 1).placed = true;
    fig->computeDistances(false, false, false, false);
    // The middle cell opens the six face middles. The lowest index among them is 4, which is
    // (0,1,1).
    EXPECT_EQ(fig->findNewPadCell(false, 0).get(), &at(*fig, 0, 1, 1)) << "the first open cell";
    EXPECT_EQ(fig->findNewPadCell(true, 0).get(), &at(*fig, 0, 0, 0)) << "with all pads shown, the first unplaced";
    EXPECT_FALSE(fig->findNewPadCell(false, 1)) << "no slot for a second player";
    // Showing all pads widens the choice to every unplaced cell, so only a fully placed figure
    // leaves it without a result.
    for (const auto& c : fig->cells()) c->placed = true;
    EXPECT_FALSE(fig->findNewPadCell(true, 0));
}

// --- Slice intervals and visibility --------------------------------------------------------------------

class Visibility : public CellDistances {
protected:
    static bool faceShown(const PadObj& c, int face) { return c.meshes[size_t(face)]->visible(); }
    // The order is the order of a cell's meshes and of its entries in the mesh data's face table.
    // The enum is unscoped because its values are used directly as indices.
    enum Face { PlusX, MinusX, PlusY, MinusY, PlusZ, MinusZ };
};

TEST_F(Visibility, ClipIntervalsAndVisibleRange) {
    auto fig = box(3, 3, 3);
    fig->setClip({0, 0, 0}, {3, 3, 3});
    for (const auto& c : fig->cells()) EXPECT_EQ(c->clipped, 1);
    // The lower bound is inclusive and the upper one exclusive, so this keeps x layers 1 and 2, y
    // layers 0 and 1 and every z layer. A cell's clipped value is 1 when it lies inside.
    fig->setClip({1, 0, 0}, {3, 2, 3});
    EXPECT_EQ(at(*fig, 0, 0, 0).clipped, 0);
    EXPECT_EQ(at(*fig, 1, 2, 0).clipped, 0);
    EXPECT_EQ(at(*fig, 1, 1, 2).clipped, 1);

    at(*fig, 0, 0, 0).placed = true;
    fig->computeDistances(false, false, false, false);
    // Starts inside out, with min above and max below what can come, so that the first cell found
    // sets both.
    Grid min{3, 3, 3}, max{0, 0, 0};
    fig->getMinMaxVisible(min, max);
    // The placed corner and its three open neighbours span 0 to 1 in each direction; here the
    // maximum is the highest cell index itself. The slice set above leaves out x layer 0, yet the
    // minimum is 0, so the range does not depend on the clip.
    EXPECT_EQ(min, (Grid{0, 0, 0}));
    EXPECT_EQ(max, (Grid{1, 1, 1}));
}

TEST_F(Visibility, SlicingOffALayerShowsTheFacesBehindIt) {
    auto fig = box(3, 1, 1);
    for (const auto& c : fig->cells()) c->placed = true;
    fig->computeDistances(false, false, false, false);
    fig->setClip({0, 0, 0}, {3, 1, 1});
    fig->checkVisibilities();
    PadObj& middle = at(*fig, 1, 0, 0);
    PadObj& last = at(*fig, 2, 0, 0);
    EXPECT_FALSE(faceShown(middle, PlusX)) << "faces between two shown placed cells are hidden";
    EXPECT_FALSE(faceShown(last, MinusX));
    EXPECT_TRUE(faceShown(last, PlusX));
    EXPECT_TRUE(faceShown(middle, PlusY));

    // Cuts off x layer 2. The distances stay valid because no cell was placed, so only the
    // visibilities have to be worked out again.
    fig->setClip({0, 0, 0}, {2, 1, 1});
    fig->checkVisibilities();
    for (const auto& m : last.meshes) EXPECT_FALSE(m->visible());
    EXPECT_FALSE(last.lines->visible());
    EXPECT_TRUE(faceShown(middle, PlusX)) << "the face toward the cut-away layer shows again";
    // The first cell is still shown, so the face between it and the middle one stays covered.
    EXPECT_FALSE(faceShown(middle, MinusX));
}

TEST_F(Visibility, AFaceTowardACellBeyondTheGridStaysShown) {
    auto mesh = BoxGridMesh::Make(2, 1, 1);
    (*mesh->padFacesSurfaces[0])[PlusX] = 7; // no such cell
    // Loaded after the face table was changed, since the face takes its neighbour's index from
    // there.
    auto fig = h.load(mesh, {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)});
    ASSERT_TRUE(fig);
    for (const auto& c : fig->cells()) c->placed = true;
    fig->computeDistances(false, false, false, false);
    fig->checkVisibilities();
    const PadObj& first = at(*fig, 0, 0, 0);
    EXPECT_EQ(first.meshes[PlusX]->faceType(), 7);
    EXPECT_TRUE(faceShown(first, PlusX));
    // The neighbour relation is kept per face: cell 1 still names cell 0, which is placed and
    // shown, so its side of the same border is hidden.
    EXPECT_FALSE(faceShown(at(*fig, 1, 0, 0), MinusX));
}

// One set of game flags and what the open cell must show under it: its faces, its wire outline,
// and whether the faces use a material other than their default one.
struct OpenCellCase {
    const char* name;
    uint32_t flags;
    bool flat;
    bool facesShown, wiresShown, fillMaterial;
};

class OpenCellLook : public Visibility, public testing::WithParamInterface<OpenCellCase> {};

// An open cell inside the intervals shows its wire outline, or its faces in the fill materials.
TEST_P(OpenCellLook, FollowsTheGameFlags) {
    const OpenCellCase& c = GetParam();
    // Both settings are in place before the figure is loaded and its visibilities are worked out,
    // as either step may read them.
    h.game().setup().setGameFlags(c.flags);
    h.game().setup().setFlatObject(c.flat);
    auto fig = box(2, 1, 1);
    at(*fig, 0, 0, 0).placed = true;
    fig->computeDistances(false, false, false, false);
    fig->checkVisibilities();
    const PadObj& open = at(*fig, 1, 0, 0);
    for (const auto& m : open.meshes) {
        EXPECT_EQ(m->visible(), c.facesShown);
        EXPECT_EQ(m->material() != m->defaultMaterial(), c.fillMaterial);
    }
    EXPECT_EQ(open.lines->visible(), c.wiresShown);
    // The placed cell is the counterpart: whatever the flags say, it has no outline and keeps its
    // default material.
    const PadObj& placed = at(*fig, 0, 0, 0);
    EXPECT_FALSE(placed.lines->visible());
    EXPECT_EQ(placed.meshes[PlusY]->material(), placed.meshes[PlusY]->defaultMaterial());

    // An upper x end of 1 leaves only cell 0 inside, so the open cell is cut away while it is
    // still at distance 1.
    fig->setClip({0, 0, 0}, {1, 1, 1});
    fig->checkVisibilities();
    EXPECT_FALSE(open.lines->visible()) << "an open cell cut away shows nothing";
    for (const auto& m : open.meshes) EXPECT_FALSE(m->visible());
}

// The 2D outline flag appears twice because it acts only on a flat object. Filling replaces the
// outline by faces, so no row shows both.
INSTANTIATE_TEST_SUITE_P(
    Flags, OpenCellLook,
    testing::Values(OpenCellCase{"Plain", 0, false, false, true, false},
                    OpenCellCase{"OutlineHidden", PadFlags::FLAG_HIDE_DESTINATION_OUTLINE, false, false, false, false},
                    OpenCellCase{"FlatOutlineHiddenOn3D", PadFlags::FLAG_HIDE_DESTINATION_OUTLINE2D, false, false,
                                 true, false},
                    OpenCellCase{"FlatOutlineHiddenOnFlat", PadFlags::FLAG_HIDE_DESTINATION_OUTLINE2D, true, false,
                                 false, false},
                    OpenCellCase{"Filled", PadFlags::FLAG_FILL_EMPTY_PADS, false, true, false, true}),
    platform::TestNames());

TEST_F(Visibility, UnreachedAndHeldBackCellsShowNothing) {
    auto fig = box(4, 1, 1);
    at(*fig, 1, 0, 0).placed = true;
    platform::Random::Global().seed(5);
    // Cells 0 and 2 border the placed one and compete in the draw, so one is open and the other
    // held back. Cell 3 is unreached, and one outline is left in the whole figure.
    fig->computeDistances(false, false, false, true);
    fig->checkVisibilities();
    int wires = 0;
    for (const auto& c : fig->cells()) {
        wires += c->lines->visible();
        if (c->distance == U || c->distance == H) {
            EXPECT_FALSE(c->lines->visible());
            for (const auto& m : c->meshes) EXPECT_FALSE(m->visible());
        }
    }
    EXPECT_EQ(wires, 1);
}

} // namespace
} // namespace quadrel

// --- A catalogue solid played to its end ------------------------------------------------------------

namespace quadrel {
namespace {

// A solid by its name in the committed set, the game flags it is played with, and the seed that
// makes the random choices repeatable.
struct PlayCase {
    const char* name;
    const char* solid;
    uint32_t flags;
    uint64_t seed;
};

class SolidPlay : public testing::TestWithParam<PlayCase> {};

// Start cells, then always the first new-pad cell, as the game view deals them, until no pad remains:
// an open cell is always there, every placed cell ends at 0 (or -1 inside) and nothing stays unreached.
TEST_P(SolidPlay, EveryCellIsReachedAndSet) {
    const PlayCase& c = GetParam();
    gfx::NullDevice device;
    FigureHarness h(device);
    h.game().setup().setGameFlags(c.flags);
    platform::Random::Global().seed(c.seed);
    // The flags are taken apart here because computeDistances, load and the start search take
    // single switches. The same inner value must reach all of them, or the inner cells would be
    // placed by one and opened by another.
    const bool inner = c.flags & PadFlags::FLAG_SET_INNER_PADS;
    const bool forward = c.flags & PadFlags::FLAG_FORWARD_PADS;
    const bool single = c.flags & PadFlags::FLAG_SINGLE_NEIGHBOUR;
    const bool random = c.flags & PadFlags::FLAG_RANDOM_START_PAD;
    auto mesh = std::make_shared<MeshData>();
    std::string error;
    ASSERT_TRUE(MeshTextReader::read(CommittedSolids::text(c.solid), *mesh, error)) << error;
    auto fig = h.load(mesh, {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)}, 1, inner);
    ASSERT_TRUE(fig);
    // At least one cell has to be placed before the loop, since distances spread from placed cells
    // and nothing would ever open otherwise.
    if (inner) {
        ASSERT_FALSE(fig->findStartPads(random).empty());
    } else {
        ASSERT_TRUE(fig->findStartPad(random));
    }
    const int32_t pads = fig->countPads();
    int placements = 0;
    for (;;) {
        // Every placement changes which cells are open, so distances are worked out anew before
        // each choice. With a single neighbour this also draws a new cell each round.
        fig->computeDistances(inner, false, forward, single);
        fig->checkVisibilities();
        // Comes before the check for open cells, because a finished figure has none and would
        // otherwise be reported as stalled.
        if (fig->countRemainingPads() == 0) break;
        ASSERT_GT(fig->countNeighbouredPads(), 0) << "stalled after " << placements << " placements";
        if (single) {
            EXPECT_EQ(fig->countNeighbouredPads(), 1);
        }
        auto next = fig->findNewPadCell(false, 0);
        ASSERT_TRUE(next);
        ASSERT_TRUE(next->isOpen());
        next->placed = true;
        // Ends the loop if cells are set without the remaining count going down. No run can need
        // more placements than there are pads, and the start cell already accounts for one of
        // them.
        ASSERT_LT(++placements, pads + 1);
    }
    // The start cell is included, as it was placed like the others. Inner cells are in neither
    // number.
    EXPECT_EQ(fig->countAddedPads(), pads);
    for (const auto& cell : fig->cells()) {
        if (cell->empty) continue;
        EXPECT_TRUE(cell->placed);
        EXPECT_EQ(cell->distance, inner && !cell->surface ? -1 : 0);
        // An outline may be missing here, so the pointer is tested before its visibility is read.
        EXPECT_FALSE(cell->lines && cell->lines->visible());
    }
}

// The rows cover a plain game, each flag on its own and two together. The last pair matters
// because inner cells are placed yet open nothing, while the draw leaves just one way on.
INSTANTIATE_TEST_SUITE_P(
    Games, SolidPlay,
    testing::Values(PlayCase{"Egg", "egg", 0, 1},
                    PlayCase{"AppleRandomStart", "apple", PadFlags::FLAG_RANDOM_START_PAD, 2},
                    PlayCase{"AppleInnerSet", "apple", PadFlags::FLAG_SET_INNER_PADS, 3},
                    PlayCase{"TeapotForward", "teapot", PadFlags::FLAG_FORWARD_PADS, 4},
                    PlayCase{"TeapotSingleInner",
                             "teapot", PadFlags::FLAG_SINGLE_NEIGHBOUR | PadFlags::FLAG_SET_INNER_PADS, 5}),
    platform::TestNames());

} // namespace
} // namespace quadrel
