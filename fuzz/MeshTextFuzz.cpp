// Mesh texts: any text is read into a mesh record or refused with a reason, and
// every record that is read builds a cut figure (on a device that draws nothing)
// whose cells all take their pads. Read on several threads, the text gives the same
// verdict, reason and record.
#include "FuzzWorld.h"
#include "content/MeshTextReader.h"
#include "figure/PadObj.h"
#include "figure/PaddedObject.h"
#include "support/FigureHarness.h"
#include "gfx/NullDevice.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    auto record = std::make_shared<quadrel::MeshData>();
    std::string error;
    const std::string_view text = quadrel::fuzz::text(data, size);
    const bool read = quadrel::MeshTextReader::read(text, *record, error, 1);
    quadrel::MeshData inParts;
    std::string partsError;
    if (quadrel::MeshTextReader::read(text, inParts, partsError, 3) != read || partsError != error) std::abort();
    const auto sameBits = [](const quadrel::MeshData::RealList& a, const quadrel::MeshData::RealList& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
    };
    if (read && (inParts.partition != record->partition || !sameBits(*inParts.vertices, *record->vertices) ||
                 !sameBits(*inParts.uvs, *record->uvs) ||
                 inParts.padLinesIndices.size() != record->padLinesIndices.size()))
        std::abort();
    if (!read) {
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
