#pragma once
// The grid of cells (PadObj) of the cut figure and the rules over it: surface
// cells and neighbours from the face-group codes, cell distances, start
// cells, pad counts, the cells that get new pads, slice intervals and which
// faces and wires show. The figure (PaddedObject) owns one grid and fills its
// cells' face groups and wires; the grid knows nothing of the figure.
//
// Cells stand in grid order: cell (x, y, z) of a px × py × pz grid is at
// index (x × py + y) × pz + z, and every walk over the cells goes in that order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "figure/FigureConstants.h"
#include "figure/PadObj.h"

namespace quadrel {

class FigureMaterialList;

class CellGrid {
public:
    using Cells = std::vector<std::shared_ptr<PadObj>>;
    using GridIndices = FigureConstants::GridIndices;

    /// A grid without cells (a figure before its load).
    CellGrid() = default;
    /// px × py × pz cells of a figure made for host in grid order, each marked empty, and inner when
    /// ignoreInnerPads holds.
    CellGrid(uint32_t px, uint32_t py, uint32_t pz, bool ignoreInnerPads, FigureHost host = {});

    /// The cells in grid order.
    const Cells& cells() const { return _cells; }
    /// The cell counts along x, y and z.
    const std::array<uint32_t, 3>& counts() const { return _counts; }

    /// Enters one face-group code of the cell at index: a code below 0 makes it a surface cell (and no inner
    /// cell); a code naming a cell of the grid adds that cell to its neighbours, once per face group.
    void enterFaceCode(size_t index, int32_t code);
    /// Notes that a face group toward a neighbour cell has triangles, so shown cells hide the faces between them.
    void markInnerFaces() { _hasInnerFaces = true; }
    /// True once a face group toward a neighbour cell has triangles.
    bool hasInnerFaces() const { return _hasInnerFaces; }
    /// The largest box extents along each axis over the cells that have a box ((0, 0, 0) for none).
    glm::dvec3 largestCellExtents() const;

    /// Gives every cell its distance: placed 0 (or -1 when it opens nothing), open 1 (2 one ring further
    /// with showForwardedLines), else UNREACHED_DISTANCE; with chooseSingle one open cell is drawn at random,
    /// the others get HELD_BACK_DISTANCE and the chosen cell's wires pulse.
    void computeDistances(bool ignoreInnerPads, bool autoRotateX, bool showForwardedLines, bool chooseSingle);
    /// Shows or hides every cell's faces (in materials' fill counterparts where not set) and wires, then
    /// hides the faces between shown placed cells.
    void checkVisibilities(const FigureMaterialList& materials);
    /// Gives each cell clip value 1 inside the slice interval [min, max) on all three axes, else 0.
    void setClip(const GridIndices& min, const GridIndices& max);
    /// Widens min and max over the grid indices of every placed or open cell.
    void getMinMaxVisible(GridIndices& min, GridIndices& max) const;

    /// Marks one start cell placed and returns it; null when no cell can start (the error log says so).
    std::shared_ptr<PadObj> findStartPad(bool randomStartPad);
    /// Marks placed every cell that is not a surface cell, then one start cell; returns every cell marked.
    std::vector<std::shared_ptr<PadObj>> findStartPads(bool randomStartPad);
    /// Marks placed the interior cells of the first and the last x layer.
    void placeXSurfaces();

    /// Cells that are neither empty nor inner.
    int32_t countPads() const;
    /// Of those, the placed ones.
    int32_t countAddedPads() const;
    /// Of those, the unplaced ones; zero ends the game.
    int32_t countRemainingPads() const;
    /// Of those, the unplaced ones of a distance below UNREACHED_DISTANCE.
    int32_t countNeighbouredPads() const;
    /// Cells that hold a pad of player index.
    int32_t countRealPads(uint32_t player) const;
    /// countPads rounded up to a multiple of 10.
    int32_t bpz() const;
    /// The cell that gets the next new pad of player: the first in grid order that is not empty, not placed,
    /// open (or of any distance with showAll) and holds no pad of that player; null when none is left.
    std::shared_ptr<PadObj> findNewPadCell(bool showAll, uint32_t player) const;

private:
    void hideInnerFaces();

    Cells _cells;
    std::array<uint32_t, 3> _counts{0, 0, 0};
    bool _hasInnerFaces = false;
};

} // namespace quadrel
