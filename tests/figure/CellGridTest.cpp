// The cell-grid rules on hand-made grids: cells linked through face-group
// codes of our own choosing (one-way links, repeated and out-of-range codes)
// and boxes and distances set by hand, with no figure, game view or GPU. The
// figure's own tests cover the same rules on whole box grids and solids.
#include "figure/CellGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TraceSink.h"
#include "platform/Random.h"
#include "support/TestNames.h"

namespace quadrel {
namespace {

constexpr int32_t U = FigureConstants::UNREACHED_DISTANCE;
constexpr int32_t H = FigureConstants::HELD_BACK_DISTANCE;

std::vector<int32_t> distances(const CellGrid& grid) {
    std::vector<int32_t> out;
    for (const auto& c : grid.cells()) out.push_back(c->distance);
    return out;
}

// --- Distances along the neighbour lists ------------------------------------------------------------------

struct LinkCase {
    const char* name;
    std::vector<size_t> placed;
    bool forward;
    std::vector<int32_t> want;
};

class OneWayLinks : public testing::TestWithParam<LinkCase> {};

// A placed cell opens the cells its own face groups name, never the cells that name it; a code beyond the
// grid opens nothing. Links: 0 -> 2, 1 -> 0, 2 -> 1, and 0 -> 7 (no such cell).
TEST_P(OneWayLinks, OpenOnlyWhatThePlacedCellsName) {
    const LinkCase& c = GetParam();
    CellGrid grid(3, 1, 1, false);
    grid.enterFaceCode(0, 2);
    grid.enterFaceCode(0, 7);
    grid.enterFaceCode(1, 0);
    grid.enterFaceCode(2, 1);
    ASSERT_EQ(grid.cells()[0]->neighbours.size(), 1u) << "a code beyond the grid names no neighbour";
    for (size_t i : c.placed) grid.cells()[i]->placed = true;
    grid.computeDistances(false, false, c.forward, false);
    EXPECT_EQ(distances(grid), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cycle, OneWayLinks,
                         testing::Values(LinkCase{"FirstPlaced", {0}, false, {0, U, 1}},
                                         LinkCase{"FirstPlacedForward", {0}, true, {0, 2, 1}},
                                         LinkCase{"SecondPlaced", {1}, false, {1, 0, U}},
                                         LinkCase{"SecondPlacedForward", {1}, true, {1, 0, 2}},
                                         LinkCase{"TwoPlacedForward", {0, 2}, true, {0, 1, 0}}),
                         platform::TestNames());

// --- Random start cell ----------------------------------------------------------------------------------

// An 8-cell line: cells 1 to 6 are placed. Cell 0 names cells 1, 2 and 3 twice each (six placed entries);
// cell 7 names cells 1 to 5 (five), or all six of 1 to 6 when sixForTheLast holds.
CellGrid startGrid(bool sixForTheLast) {
    CellGrid grid(8, 1, 1, false);
    for (int32_t code : {1, 1, 2, 2, 3, 3}) grid.enterFaceCode(0, code);
    for (int32_t code = 1; code <= (sixForTheLast ? 6 : 5); ++code) grid.enterFaceCode(7, code);
    for (size_t i = 1; i <= 6; ++i) grid.cells()[i]->placed = true;
    for (const auto& c : grid.cells()) c->empty = false;
    return grid;
}

TEST(CellGridStart, RandomStartSkipsCellsWithSixPlacedNeighbourEntries) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        CellGrid grid = startGrid(false);
        platform::Random::Global().seed(seed);
        const auto start = grid.findStartPad(true);
        ASSERT_TRUE(start);
        EXPECT_EQ(start.get(), grid.cells()[7].get()) << "the only cell with fewer than six";
        EXPECT_FALSE(grid.cells()[0]->placed);
    }
}

TEST(CellGridStart, FirstStartTakesAnyNumberOfPlacedNeighboursWhereRandomFindsNone) {
    std::string log;
    TraceSink::Register([&](const std::string& msg) { log += msg; });
    CellGrid random = startGrid(true);
    platform::Random::Global().seed(9);
    EXPECT_FALSE(random.findStartPad(true));
    EXPECT_NE(log.find("no cell to start from"), std::string::npos);
    EXPECT_FALSE(random.cells()[0]->placed || random.cells()[7]->placed);

    CellGrid first = startGrid(true);
    EXPECT_EQ(first.findStartPad(false).get(), first.cells()[0].get()) << "on equal counts the earlier cell";
    TraceSink::Unregister();
}

// --- Visible range, x face interiors and cell extents ---------------------------------------------------

TEST(CellGridRange, SpansPlacedAndOpenCellsOnly) {
    CellGrid grid(4, 3, 2, false);
    auto at = [&](size_t x, size_t y, size_t z) -> PadObj& { return *grid.cells()[(x * 3 + y) * 2 + z]; };
    for (const auto& c : grid.cells()) c->distance = U;
    at(1, 0, 1).placed = true; // placed cells count whatever distance they were given
    at(2, 1, 0).distance = 2;  // open
    at(0, 0, 0).distance = H;  // held back
    at(3, 2, 1).distance = U;  // unreached
    FigureConstants::GridIndices min{4, 3, 2}, max{0, 0, 0};
    grid.getMinMaxVisible(min, max);
    EXPECT_EQ(min, (FigureConstants::GridIndices{1, 0, 0}));
    EXPECT_EQ(max, (FigureConstants::GridIndices{2, 1, 1}));
}

struct LayerCase {
    const char* name;
    uint32_t px, py, pz;
    std::vector<size_t> placed;
};

class XFaceInteriors : public testing::TestWithParam<LayerCase> {};

// The interior of the first and the last x layer (rows and columns 1 to count - 2) is placed, nothing else.
TEST_P(XFaceInteriors, ArePlacedOnAnyGrid) {
    const LayerCase& c = GetParam();
    CellGrid grid(c.px, c.py, c.pz, false);
    grid.placeXSurfaces();
    std::vector<size_t> placed;
    for (size_t i = 0; i < grid.cells().size(); ++i)
        if (grid.cells()[i]->placed) placed.push_back(i);
    EXPECT_EQ(placed, c.placed);
}

INSTANTIATE_TEST_SUITE_P(Grids, XFaceInteriors,
                         testing::Values(LayerCase{"OneLayer", 1, 3, 3, {4}},
                                         LayerCase{"WideLayers", 4, 3, 4, {5, 6, 41, 42}},
                                         LayerCase{"TooThinForAnInterior", 3, 2, 3, {}}),
                         platform::TestNames());

TEST(CellGridExtents, LargestPerAxisOverCellsWithABox) {
    CellGrid grid(4, 1, 1, false);
    const auto& cells = grid.cells();
    for (const auto& c : cells) c->empty = false;
    cells[0]->widenBox({0, 0, 0});
    cells[0]->widenBox({5, 1, 1}); // widest along x
    cells[1]->widenBox({0, 0, 0});
    cells[1]->widenBox({1, 7, 2}); // tallest along y and z
    cells[2]->empty = true;        // an empty cell adds nothing, whatever its box
    cells[2]->widenBox({-100, -100, -100});
    cells[2]->widenBox({100, 100, 100});
    // cells[3] keeps its inverted box: a cell with wires only.
    EXPECT_EQ(grid.largestCellExtents(), glm::dvec3(5, 7, 2));
    EXPECT_EQ(CellGrid().largestCellExtents(), glm::dvec3(0.0));
}

} // namespace
} // namespace quadrel
