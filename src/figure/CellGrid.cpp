/*
 * Holds the cut figure's cells and derives from their flags which are open, startable, countable
 * and visible. Face codes come first: they set the surface flags and neighbour links that the
 * start rules and distances read. Placing a cell changes only its placed flag, so computeDistances
 * has to run again before open cells are asked for, and checkVisibilities after a change of
 * placement or clip. Random choices draw from the global generator.
 */
#include "figure/CellGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "core/TraceSink.h"
#include "figure/CellWires.h"
#include "platform/Random.h"
#include "figure/PadSubMesh.h"
#include "tween/TweenProperties.h"

namespace quadrel {

namespace {
bool isPad(const PadObj& c) { return !c.empty && !c.inner; }
} // namespace

CellGrid::CellGrid(uint32_t px, uint32_t py, uint32_t pz, bool ignoreInnerPads, FigureHost host) : _counts{px, py, pz} {
    _cells.reserve(size_t(px) * py * pz);
    for (uint32_t x = 0; x < px; ++x)
        for (uint32_t y = 0; y < py; ++y)
            for (uint32_t z = 0; z < pz; ++z) {
                auto cell = std::make_shared<PadObj>(int32_t(x), int32_t(y), int32_t(z), host);
                cell->setGridCounts(px, py, pz);
                cell->empty = true;
                // With ignoreInnerPads every cell starts as inner, and enterFaceCode clears that
                // for cells with an outside face; counts taken before the codes are entered would
                // therefore miss them.
                cell->inner = ignoreInnerPads;
                _cells.push_back(std::move(cell));
            }
}

void CellGrid::enterFaceCode(size_t index, int32_t code) {
    PadObj& cell = *_cells[index];
    if (code < 0) {
        cell.surface = true;
        cell.inner = false;
    }
    // A code at or beyond the cell count adds nothing. The raw pointers stay valid because _cells
    // owns the cells they point to.
    if (code >= 0 && size_t(code) < _cells.size()) cell.neighbours.push_back(_cells[size_t(code)].get());
}

// The maximum is taken per axis, so the result may match no single cell: boxes of (2, 1, 1) and
// (1, 3, 1) give (2, 3, 1).
glm::dvec3 CellGrid::largestCellExtents() const {
    glm::dvec3 extents(0.0);
    // Empty cells, and cells with wires only, keep inverted boxes and add nothing.
    for (const auto& cell : _cells)
        if (!cell->empty && cell->_max.x >= cell->_min.x) extents = glm::max(extents, cell->_max - cell->_min);
    return extents;
}

// --- Distances and visibility --------------------------------------------------------------------------------

void CellGrid::computeDistances(bool ignoreInnerPads, bool autoRotateX, bool showForwardedLines, bool chooseSingle) {
    // Every distance is rebuilt from the placed flags, so cells held back by an earlier single
    // choice take part again. A placed cell at -1 is never the source of a ring, as the rings
    // below start from 0.
    for (auto& cell : _cells) {
        if (!cell->placed) cell->distance = FigureConstants::UNREACHED_DISTANCE;
        else if (ignoreInnerPads && !cell->surface) cell->distance = -1;
        else if (autoRotateX && cell->surfaceY() == 0 && cell->surfaceZ() == 0 && cell->surfaceX() != 0)
            cell->distance = -1;
        else cell->distance = 0;
    }
    const int32_t maxDist = showForwardedLines ? 2 : 1;
    // Pass d reads only cells at exactly d and writes d + 1, so a cell reached in this pass cannot
    // spread further until the next one. The test n->distance > d leaves placed cells and nearer
    // rings alone, and makes repeated neighbours harmless.
    for (int32_t d = 0; d < maxDist; ++d)
        for (auto& cell : _cells) {
            if (cell->distance != d) continue;
            for (PadObj* n : cell->neighbours)
                if (n->distance > d) n->distance = d + 1;
        }
    if (!chooseSingle) return;
    const int64_t count = std::count_if(_cells.begin(), _cells.end(), [](const auto& c) { return c->isOpen(); });
    // Guards the modulo below against a zero divisor.
    if (count == 0) return;
    const double r = platform::Random::Global().next();
    // Picks the k-th open cell, counted from 0. With r = 0.5 and 3 open cells, floor(61728394.5) %
    // 3 is 1, so the second open cell stays open.
    const int64_t k = int64_t(std::floor(r * 123456789.0)) % count;
    int64_t at = 0;
    for (auto& cell : _cells) {
        if (!cell->isOpen()) continue;
        if (at++ != k) {
            cell->distance = FigureConstants::HELD_BACK_DISTANCE;
            continue;
        }
        if (cell->lines) CellWires::pulse(cell->lines, TweenProperties().set("thickness", 0.2));
    }
}

void CellGrid::checkVisibilities(const FigureMaterialList& materials) {
    for (auto& cell : _cells) cell->checkVisibility(materials);
    // Has to follow the loop, since hideInnerFaces overrides the visibility that checkVisibility
    // gave these faces.
    if (_hasInnerFaces) hideInnerFaces();
}

void CellGrid::hideInnerFaces() {
    const size_t count = _cells.size();
    for (auto& cell : _cells) {
        if (!cell->placed || cell->clipped != 1) continue;
        for (auto& mesh : cell->meshes) {
            const int32_t code = mesh->faceType();
            // A code beyond the grid faces no cell: such a face group keeps what checkVisibility gave it.
            if (code < 0 || size_t(code) >= count) continue;
            const PadObj& other = *_cells[size_t(code)];
            // This also shows faces again: when the slice clips the other cell away, the face
            // toward it becomes the visible cut surface. Two shown neighbours each hide their own
            // side of the shared boundary.
            mesh->setVisible(!(other.placed && other.clipped == 1));
        }
    }
}

void CellGrid::setClip(const GridIndices& min, const GridIndices& max) {
    for (auto& cell : _cells) cell->setClipped(min, max);
}

// min and max are only widened, never reset, so the caller has to pass in suitable starting
// values.
void CellGrid::getMinMaxVisible(GridIndices& min, GridIndices& max) const {
    for (const auto& cell : _cells)
        if (cell->placed || cell->distance < FigureConstants::UNREACHED_DISTANCE) cell->setMinMax(min, max);
}

// --- Start cells ---------------------------------------------------------------------------------------------

std::shared_ptr<PadObj> CellGrid::findStartPad(bool randomStartPad) {
    std::shared_ptr<PadObj> start;
    if (randomStartPad) {
        // The n-th eligible cell counted from the first, wrapping around, is the eligible cell at
        // (n - 1) mod E; counted directly, so that a figure without an eligible cell cannot loop for ever.
        std::vector<const std::shared_ptr<PadObj>*> eligible;
        // A cell with six or more placed neighbours is left out of the random draw; the other
        // branch has no such limit.
        for (const auto& cell : _cells)
            if (!cell->empty && !cell->placed && cell->countNeighboursWhichHaveBeenPlaced(false) < 6)
                eligible.push_back(&cell);
        if (!eligible.empty()) {
            const double r = platform::Random::Global().next();
            // For r in [0, 1), n lies between 1 and the cell count. With 8 cells, 3 of them
            // eligible, and r = 0.7, n is 6 and (6 - 1) % 3 = 2 selects the third eligible cell.
            const uint64_t n = uint64_t(std::floor(r * double(_cells.size()))) + 1;
            start = *eligible[(n - 1) % eligible.size()];
        }
    } else {
        int32_t fewest = std::numeric_limits<int32_t>::max();
        for (const auto& cell : _cells) {
            if (cell->empty || cell->placed) continue;
            const int32_t placedNeighbours = cell->countNeighboursWhichHaveBeenPlaced(false);
            // The strict comparison keeps the first cell in grid order when several tie.
            if (placedNeighbours < fewest) {
                fewest = placedNeighbours;
                start = cell;
            }
        }
    }
    if (!start) {
        TraceSink::Write("cut figure: no cell to start from");
        return nullptr;
    }
    start->placed = true;
    return start;
}

std::vector<std::shared_ptr<PadObj>> CellGrid::findStartPads(bool randomStartPad) {
    std::vector<std::shared_ptr<PadObj>> marked;
    // Surface cells that were already placed are returned too, not just newly marked ones. The
    // face codes must be entered beforehand, or every cell would count as non-surface and be
    // placed here.
    for (const auto& cell : _cells)
        if (!cell->surface || cell->placed) {
            cell->placed = true;
            marked.push_back(cell);
        }
    // Runs after the loop, so the interior cells just placed count as placed neighbours in the
    // choice. If no cell can start, the list simply lacks a start cell.
    if (auto start = findStartPad(randomStartPad)) marked.push_back(std::move(start));
    return marked;
}

void CellGrid::placeXSurfaces() {
    const uint32_t px = _counts[0], py = _counts[1], pz = _counts[2];
    for (uint32_t x : {0u, px - 1})
        for (uint32_t y = 1; y + 1 < py; ++y)
            for (uint32_t z = 1; z + 1 < pz; ++z) _cells[(size_t(x) * py + y) * pz + z]->placed = true;
}

// --- Counts and new pads -------------------------------------------------------------------------------------

int32_t CellGrid::countPads() const {
    return int32_t(std::count_if(_cells.begin(), _cells.end(), [](const auto& c) { return isPad(*c); }));
}

int32_t CellGrid::countAddedPads() const {
    return int32_t(std::count_if(_cells.begin(), _cells.end(), [](const auto& c) { return isPad(*c) && c->placed; }));
}

int32_t CellGrid::countRemainingPads() const {
    return int32_t(std::count_if(_cells.begin(), _cells.end(), [](const auto& c) { return isPad(*c) && !c->placed; }));
}

// Depends on distances from an earlier computeDistances.
int32_t CellGrid::countNeighbouredPads() const {
    return int32_t(std::count_if(_cells.begin(), _cells.end(), [](const auto& c) {
        return isPad(*c) && !c->placed && c->distance < FigureConstants::UNREACHED_DISTANCE;
    }));
}

int32_t CellGrid::countRealPads(uint32_t player) const {
    return int32_t(
        std::count_if(_cells.begin(), _cells.end(), [&](const auto& c) { return c->getPad(player) != nullptr; }));
}

int32_t CellGrid::bpz() const {
    const int32_t c = countPads();
    // 21 gives 30 - 0 = 30, 20 gives 29 - 9 = 20, and 0 stays 0.
    return c + 9 - ((c + 9) % 10);
}

// Nothing is reserved here: repeated calls return the same cell until it is placed, is no longer
// open or receives the player's pad.
std::shared_ptr<PadObj> CellGrid::findNewPadCell(bool showAll, uint32_t player) const {
    for (const auto& cell : _cells)
        // A cell without a slot for player could never be given its pad, so it is never handed out.
        if (!cell->empty && !cell->placed && (showAll || cell->isOpen()) && player < cell->_pads.size() &&
            !cell->getPad(player))
            return cell;
    return nullptr;
}

} // namespace quadrel
