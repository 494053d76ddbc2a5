// Every committed solid object built into the game's own cut figure, then
// played to its last pad by the opening rules: a placed cell opens its
// neighbours, and with inner pads set from the start only surface cells count
// and open anything. A cell that can never open would stall the game.
#include "pads/MeshTextReader.h"
#include "pads/PaddedObject.h"
#include "support/FigureHarness.h"
#include "support/NullDevice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

using namespace quadrel;

namespace {

const std::string kFolder = std::string(QUADREL_SOURCE_DIR) + "/assets/Object_/solids/";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    std::istringstream in(readFile(kFolder + "manifest.txt"));
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') out.push_back(line.substr(0, line.find(' ')));
    return out;
}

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
    const auto list = names();
    ASSERT_EQ(list.size(), 45u);
    for (const std::string& name : list) {
        SCOPED_TRACE(name);
        for (bool ignoreInnerPads : {false, true}) {
            gfx::NullDevice device;
            FigureHarness h(device);
            auto mesh = std::make_shared<MeshData>();
            std::string error;
            ASSERT_TRUE(MeshTextReader::read(readFile(kFolder + name + ".txt"), *mesh, error)) << error;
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
