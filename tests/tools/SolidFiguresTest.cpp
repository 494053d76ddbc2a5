// Every committed solid object built into the game's own cut figure, then
// played to its last pad by the opening rules: a placed cell opens its
// neighbours, and with inner pads set from the start only surface cells count
// and open anything. A cell that can never open would stall the game.
#include "content/MeshTextReader.h"
#include "figure/PaddedObject.h"
#include "support/CommittedSolids.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"

#include <gtest/gtest.h>

#include <string>

using namespace quadrel;

namespace {

// Places the first fitting cell, then keeps placing open cells (unplaced,
// beside a placed cell that opens neighbours) until none is left; gives the
// number of pads placed that way.
int play(PaddedObject& figure, bool ignoreInnerPads) {
    const auto& cells = figure.cells();
    auto counts = [&](const PadObj& c) { return !c.empty && !c.inner; };
    int placed = 0;
    for (const auto& c : cells)
        if (counts(*c)) {
            c->placed = true;
            ++placed;
            break;
        }
    for (bool progress = true; progress;) {
        progress = false;
        for (const auto& c : cells) {
            if (!counts(*c) || c->placed) continue;
            bool open = false;
            for (const PadObj* n : c->neighbours) open = open || n->hasBeenPlaced(ignoreInnerPads);
            if (open) {
                c->placed = true;
                ++placed;
                progress = true;
            }
        }
    }
    return placed;
}

} // namespace

TEST(SolidFigures, EveryObjectBuildsAndPlaysToItsLastPad) {
    const auto list = CommittedSolids::manifest();
    ASSERT_EQ(list.size(), 45u);
    for (const CommittedSolids::Entry& entry : list) {
        const std::string& name = entry.name;
        SCOPED_TRACE(name);
        for (bool ignoreInnerPads : {false, true}) {
            gfx::NullDevice device;
            FigureHarness h(device);
            auto mesh = std::make_shared<MeshData>();
            std::string error;
            ASSERT_TRUE(MeshTextReader::read(CommittedSolids::text(name), *mesh, error)) << error;
            const auto figure = h.load(mesh, {"M"}, {std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFF)}, 1,
                                       ignoreInnerPads);
            ASSERT_TRUE(figure);
            int pads = 0;
            for (const auto& c : figure->cells()) {
                pads += !c->empty && !c->inner;
                if (!c->empty) {
                    EXPECT_TRUE(c->lines) << "a cell without its outline";
                }
            }
            EXPECT_GT(pads, 0);
            EXPECT_EQ(play(*figure, ignoreInnerPads), pads) << (ignoreInnerPads ? "with" : "without") << " inner pads set";
        }
    }
}
