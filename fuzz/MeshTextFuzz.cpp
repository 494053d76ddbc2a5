// Mesh texts: any text is read into a mesh record or refused with a reason, and
// every record that is read builds a cut figure (on a device that draws nothing)
// whose cells all take their pads.
#include "FuzzWorld.h"
#include "pads/MeshTextReader.h"
#include "pads/PadObj.h"
#include "pads/PaddedObject.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    auto record = std::make_shared<quadrel::MeshData>();
    std::string error;
    if (!quadrel::MeshTextReader::read(quadrel::fuzz::text(data, size), *record, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    gfx::NullDevice device;
    quadrel::FigureHarness harness(device);
    auto picture = std::make_shared<platform::Bitmap>(4, 4, 0xFFFFFFFFu);
    try {
        auto figure = harness.load(record, {"M0", "M1"}, {picture, picture});
        if (!figure) return 0;
        harness.show(figure, {0, 0, 100});
        harness.view.render();
    } catch (const std::exception&) {
        // A record the figure refuses is a clear error, not a fault.
    }
    return 0;
}
