#pragma once
// A figure in the game's scene for pad-stage tests: the pad harness on the
// null device (game view, camera of the game, 800 x 600 view), a stage host
// over them whose dummy pads belong to the harness's player, and helpers that
// load a row of box cells with its first cell placed and deal its pads.
#include "support/FakeStageHost.h"
#include "gfx/NullDevice.h"
#include "support/PadHarness.h"

#include <memory>
#include <vector>

namespace quadrel {

class StageFixture {
public:
    StageFixture();

    /// A figure of n x 1 x 1 box cells in the scene, cell 0 placed (so cell 1 is open).
    std::shared_ptr<PaddedObject> boxRow(uint32_t n);
    /// A pad of cell i of figure for the harness's player, in the scene, visible, at stage.
    std::shared_ptr<PadObject> pad(const std::shared_ptr<PaddedObject>& figure, size_t i,
                                   const glm::dvec3& stage = {0, 0, 3000});

    gfx::NullDevice device;
    PadHarness h{device};
    std::shared_ptr<FakeStageHost> host;
};

} // namespace quadrel
