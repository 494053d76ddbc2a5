/*
 * Folds regions into one stage rectangle and at most one turned region; once empty, the set stays
 * empty.
 */
#include "ui/ClipSet.h"

namespace ui {

void ClipSet::intersectBox(const Box& box) {
    _box = _box ? _box->intersect(box) : box;
    if (_box->empty()) _empty = true;
}

void ClipSet::add(const ClipRegion& region) {
    if (_empty) return;
    if (region.empty()) {
        _empty = true;
        return;
    }
    if (region.axisAligned()) {
        intersectBox(region.bounds());
        return;
    }
    // Has to come before the assignment below, which overwrites the outer region.
    if (_turned) intersectBox(_turned->bounds()); // the outer turned region counts by its rectangle
    _turned = region;
    if (_box && _box->intersect(region.bounds()).empty()) _empty = true;
}

bool ClipSet::contains(Point stage) const {
    if (_empty) return false;
    if (_box && !_box->contains(stage)) return false;
    return !_turned || _turned->contains(stage);
}

std::optional<Box> ClipSet::bounds() const {
    // An empty box says that nothing shows, while nullopt at the end says that nothing is cut;
    // callers must keep them apart.
    if (_empty) return Box{};
    if (_box && _turned) return _box->intersect(_turned->bounds());
    if (_box) return _box;
    if (_turned) return _turned->bounds();
    return std::nullopt;
}

} // namespace ui
