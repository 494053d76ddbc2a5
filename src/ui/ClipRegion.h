#pragma once
// A region that cuts what shows: a box of some node's own coordinates (its
// width and height from 0) carried to the stage by that node's transform.
// It maps stage points to the box's unit square, where inside means 0 to 1
// on both axes; a region whose transform keeps the axes knows its exact
// stage rectangle.
#include "platform/Bitmap.h"
#include "ui/Box.h"
#include "ui/Point.h"

namespace ui {

class ClipRegion {
public:
    /// The box (0, 0, width, height) carried to the stage by toStage.
    static ClipRegion Of(const platform::Affine& toStage, double width, double height);
    /// A rectangle of stage pixels.
    static ClipRegion OfStageBox(const Box& box);

    /// True when nothing shows through (no area, or a singular transform).
    bool empty() const { return _empty; }
    /// True when the region is exactly its stage rectangle.
    bool axisAligned() const { return _aligned; }
    /// The stage rectangle around the region.
    const Box& bounds() const { return _bounds; }
    /// A stage point in the unit square of the box.
    Point unit(Point stage) const { return apply(_toUnit, stage); }
    /// Whether a stage point lies inside.
    bool contains(Point stage) const;

private:
    platform::Affine _toUnit;
    Box _bounds;
    bool _empty = true;
    bool _aligned = false;
};

} // namespace ui
