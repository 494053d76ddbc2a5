#pragma once
// The regions that cut one node: the boxes of clipping groups and masks
// above it. Regions that keep the axes are intersected into one stage
// rectangle; besides it one turned region is kept exactly (the innermost);
// a further turned region counts by its stage rectangle. So a renderer needs
// at most two regions per vertex.
#include "ui/ClipRegion.h"

#include <optional>

namespace ui {

class ClipSet {
public:
    /// Adds a region (the set shows only what lies in all of them).
    void add(const ClipRegion& region);
    /// True when nothing shows at all.
    bool empty() const { return _empty; }
    /// Whether a stage point shows.
    bool contains(Point stage) const;
    /// The stage rectangle of the regions that keep the axes, when there are any.
    const std::optional<Box>& stageBox() const { return _box; }
    /// The turned region kept exactly, when there is one.
    const std::optional<ClipRegion>& turned() const { return _turned; }
    /// The stage rectangle around everything that shows (everything when unlimited).
    std::optional<Box> bounds() const;

private:
    void intersectBox(const Box& box);

    std::optional<Box> _box;
    std::optional<ClipRegion> _turned;
    bool _empty = false;
};

} // namespace ui
