#pragma once
// The photo object's descriptor. For now it holds only its class operations: the
// rectangle cutter, the disc cutter and the cut offered for a piece count; the
// descriptor itself follows with the object interfaces.
#include "pads/MeshData.h"

#include <array>
#include <cstdint>

namespace quadrel {

class PadGenerated2DDesc {
public:
    /// The target piece counts whose cuts a photo offers, in this order.
    static constexpr std::array<uint32_t, 5> TARGET_PADS = {16, 36, 64, 100, 144};

    /// Writes into an empty record a thin rectangle, 60 units on its longer side, cut into
    /// nx across by ny down cells, showing picture 0 in front and picture 1 (mirrored) behind.
    static void CreateTxtRect(MeshData& meshData, uint32_t nx, uint32_t ny, double aspectRatio);
    /// Writes into an empty record a disc cut by a grid of nx × nx cells (nx limited to 2..10)
    /// into square, corner-triangle, pentagon and edge pads; thickness is the full thickness.
    static void CreateTxtCircle(MeshData& meshData, uint32_t nx, double thickness);

    /// The cut offered for a target piece count on a picture of the given width over height:
    /// X across in the high 16 bits, Y down in the low 16 bits, each at least 1.
    static uint32_t cutFor(uint32_t target, double aspectRatio);
    /// The piece counts X × Y of the cuts for the five targets.
    static std::array<uint32_t, 5> possiblePadsFor(double aspectRatio);
    /// An aspect ratio fit for cutting: a non-positive or non-finite one counts as 1.
    static double usableAspectRatio(double aspectRatio);
};

} // namespace quadrel
