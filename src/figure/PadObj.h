#pragma once
// PadObj is one cell of the cut figure, the destination of one pad. Not to be
// confused with PaddedObject (pads/PaddedObject.h), the cut figure that holds
// the cells, nor with PadObject (pads/PadObject.h), one movable pad cloned
// from a cell.
//
// A cell holds its place in the grid, its flags and neighbours, its face
// groups and wire outline, its cell distance, one pad slot per player, its
// dummy pads and the per-cell game data. It also serves as the 12-second red
// special of the game-over floors, and computes the screen outline of its
// visible surface. The rules over all cells are in CellGrid.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "figure/ISpecial.h"
#include "figure/FigureConstants.h"
#include "figure/FigureHost.h"

namespace quadrel {

class FigureMaterialList;
class PadObject;
class PadSubMesh;
class PaddedObject;
class ReusableSegmentSet;

/// Three reals per corner: stage x, stage y, the corner's vertex number.
using PadBorderPolygon = std::vector<double>;

class PadObj : public ISpecial {
public:
    /// Life of the special in seconds.
    static constexpr double SPECIAL_LIFE = 12.0;
    /// Colour of the special's pulse.
    static constexpr uint32_t SPECIAL_COLOR = 0xFF0000;

    /// The cell at grid indices (x, y, z) of a figure made for host: colour index from the game's pad colours,
    /// one slot per player (one colour and one slot without a game).
    PadObj(int32_t x, int32_t y, int32_t z, FigureHost host = {});

    // Fields, in declaration order.
    int32_t clipped = 1;  ///< 1 inside the slice intervals, 0 cut away
    bool inner = false;   ///< not a surface cell in a game that sets inner pads
    bool empty = false;   ///< no face group with triangles and no wire set
    bool placed = false;  ///< the cell's pad is set; never cleared
    bool surface = false; ///< at least one face group has an outer code
    std::shared_ptr<ReusableSegmentSet> lines; ///< the wire outline, or none
    int32_t _x, _y, _z;
    std::vector<std::shared_ptr<PadObject>> _pads; ///< one slot per player
    uint32_t colorIndex = 0;
    int32_t distance = 0;
    int32_t scores = 0;
    std::optional<glm::dvec3> tablePos;
    double dropTime = 0;
    int32_t goldStars = 0;
    double _radius = 0;
    bool _linesAnimated = false;
    std::vector<std::shared_ptr<PadSubMesh>> meshes;
    std::vector<PadObj*> neighbours; ///< cells of the same figure (not owning); one may stand twice
    glm::dvec3 _min{std::numeric_limits<double>::max()};
    glm::dvec3 _max{-std::numeric_limits<double>::max()};
    glm::dvec3 _offset{0.0};
    std::vector<std::shared_ptr<void>> _borderObjects;
    std::vector<std::shared_ptr<PadObject>> _dummies;

    /// The pad of player index, or none.
    std::shared_ptr<PadObject> getPad(uint32_t player) const;
    /// Puts pad into the slot of player index (ignored beyond the slots).
    void setPad(const std::shared_ptr<PadObject>& pad, uint32_t player);
    /// Appends a dummy pad.
    void addDummy(const std::shared_ptr<PadObject>& pad) { _dummies.push_back(pad); }
    /// Marks the programs of the cell's pads, dummy pads and face groups stale.
    void invalidateShaderPrograms();
    /// Placed and, when ignoreInnerPads holds, a surface cell.
    bool hasBeenPlaced(bool ignoreInnerPads) const { return placed && (!ignoreInnerPads || surface); }
    /// Neighbour entries that have been placed (an entry standing twice counts twice).
    int32_t countNeighboursWhichHaveBeenPlaced(bool ignoreInnerPads) const;
    /// -1 at index 0, 1 at the last index of the axis (counts from the figure), else 0.
    int32_t surfaceX() const;
    int32_t surfaceY() const;
    int32_t surfaceZ() const;
    const glm::dvec3& minBox() const { return _min; }
    const glm::dvec3& maxBox() const { return _max; }
    /// The world position of the cell's pad centre, where the cell stands once the figure's re-centring ends.
    glm::dvec3 destPosition() const;
    /// Widens the box over a point.
    void widenBox(const glm::dvec3& p);

    /// Open (a distance strictly between 0 and UNREACHED_DISTANCE): the cell can take a pad now.
    bool isOpen() const { return distance > 0 && distance < FigureConstants::UNREACHED_DISTANCE; }
    /// Unplaced, of a distance below UNREACHED_DISTANCE and inside the slice intervals: the wire outline may show.
    bool linesVisible() const { return !placed && distance < FigureConstants::UNREACHED_DISTANCE && clipped == 1; }
    /// Shows or hides the face groups and the wire set after the placed mark, the distance, the clip
    /// value and the running game's flags; a face group not shown as set takes its fill counterpart
    /// from materials, the figure's material list.
    void checkVisibility(const FigureMaterialList& materials);
    /// Clip value 1 when min[a] <= index[a] < max[a] on every axis, else 0.
    void setClipped(const FigureConstants::GridIndices& min, const FigureConstants::GridIndices& max);
    /// Lowers min and raises max per axis to the cell's grid indices.
    void setMinMax(FigureConstants::GridIndices& min, FigureConstants::GridIndices& max) const;

    /// The outline of the cell's surface facing the camera, in stage pixels, closed (first corner not repeated).
    /// Empty when no triangle of the cell faces the camera.
    PadBorderPolygon computeBorder(const PaddedObject& root) const;

    double actTime() const override;
    double lifeTime() const override { return SPECIAL_LIFE; }
    uint32_t color() const override { return SPECIAL_COLOR; }

    /// The grid's counts along x, y and z, which the surface sides compare against (set by the figure).
    void setGridCounts(uint32_t px, uint32_t py, uint32_t pz) { _counts = {px, py, pz}; }

private:
    FigureHost _host;
    int32_t surfaceOn(int32_t index, uint32_t axis) const;
    std::array<uint32_t, 3> _counts{1, 1, 1};
};

} // namespace quadrel
