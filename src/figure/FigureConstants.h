#pragma once
// The cut figure's fixed numbers: the wire palette and colours, the wire
// thickness, the picture cap, the cell distances that mark unreached and
// held-back cells, and the view depth. Cells, wires and the movable
// pads read them here, without the figure's own header; the figure
// (PaddedObject) derives from this class, so they read as PaddedObject::Colors too.
#include <array>
#include <cstdint>

#include "figure/IFigureView.h"

namespace quadrel {

class FigureConstants {
public:
    /// The wire palette, indexed by a cell's colour index; the pads' face colours on 3D figures.
    static constexpr std::array<uint32_t, 12> Colors = {0xFF4040, 0x30FF30, 0x4040FF, 0xFFE33F, 0xFF7FFF, 0x40DFDF,
                                                        0xA06040, 0x308F60, 0x3F3F3F, 0xFF7F00, 0x8F008F, 0xFFB0B0};
    /// The grey of border sides and inner faces; the pads' face colour on flat figures.
    static constexpr uint32_t DefaultColor = 0x8F8F8F;
    /// Default wire colour of the pads.
    static constexpr uint32_t WireDefaultColor = 0x1F1F1F;
    /// Wire colour of highlighted open cells.
    static constexpr uint32_t WireHighlightColor = 0x505050;
    /// Normal wire thickness of cells and pads.
    static constexpr double DefaultWireThickness = 0.08;
    /// Longest side of a prepared picture.
    static constexpr int MAX_PICTURE_SIDE = 2048;
    /// Distance of an unplaced cell that no placed cell reaches.
    static constexpr int32_t UNREACHED_DISTANCE = 1000;
    /// Distance of an open cell held back in single-neighbour games.
    static constexpr int32_t HELD_BACK_DISTANCE = 1001;
    /// The view depth (the game view's); the pointer's ray reaches ten times as far.
    static constexpr double DIST = IFigureView::DIST;

    /// Grid indices (or counts) along x, y and z.
    using GridIndices = std::array<int32_t, 3>;
};

} // namespace quadrel
