/*
 * Inverts a box's transform once, so that a point test needs just one affine map and a range
 * check.
 */
#include "ui/ClipRegion.h"

#include <cmath>

namespace ui {

ClipRegion ClipRegion::Of(const platform::Affine& toStage, double width, double height) {
    ClipRegion r;
    r._bounds = Box::Bounds(toStage, width, height);
    const auto inverse = toStage.inverted();
    if (!(width > 0 && height > 0) || !inverse || r._bounds.empty()) {
        r._bounds = {};
        return r;
    }
    // Undoes the transform, then divides by the size: for a 200 x 100 box moved to (10, 20), stage
    // point (110, 70) gives (0.5, 0.5).
    r._toUnit = inverse->then(platform::Affine::scaling(1 / width, 1 / height));
    r._empty = false;
    r._aligned = toStage.b == 0 && toStage.c == 0;
    return r;
}

ClipRegion ClipRegion::OfStageBox(const Box& box) {
    return Of(platform::Affine::translation(box.x, box.y), box.width, box.height);
}

bool ClipRegion::contains(Point stage) const {
    if (_empty) return false;
    if (_aligned) return _bounds.contains(stage);
    const Point u = unit(stage);
    return u.x >= 0 && u.x < 1 && u.y >= 0 && u.y < 1;
}

} // namespace ui
